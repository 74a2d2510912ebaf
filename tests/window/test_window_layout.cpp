// The window as it opens: its controls, their places and start states, the
// menus, the Help key, and the options kept from one use to the next.

#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "window/window_fixture.h"

namespace tallowmere {
namespace {

// One designed control per record, as laid out in twips; the layout test divides each number by 15
// to get pixels, and a null text means the caption goes unchecked.
struct Control {
  const char* name;
  int left, top, width, height;  // twips
  const char* text;
};

// Every visible control with its place and caption as designed.
const Control kControls[] = {
    {"LabModules", 135, 120, 2895, 210, "Modules"},
    {"ListModules", 135, 405, 2850, 4740, nullptr},
    {"ProgressBar", 3105, 135, 5355, 210, nullptr},
    {"Check0", 3075, 435, 2685, 300, "&Analize entire project"},
    {"Check1", 3075, 690, 2685, 300, "Analize just &Selected module"},
    {"Check2", 3075, 1065, 2685, 300, "Check &Dim declarations"},
    {"Check3", 3075, 1290, 2685, 300, "Check &Private declarations"},
    {"Check4", 3075, 1545, 2685, 300, "&Check Public declarations"},
    {"Check5", 3075, 1950, 2685, 300, "&Remove unused code"},
    {"Check6", 3075, 2205, 2685, 300, "Dont remove. &Mark as comment"},
    {"Check7", 3075, 2625, 2685, 300, "&Format code"},
    {"Check8", 3075, 3030, 2685, 300, "Remove all &Comments"},
    {"Check9", 3075, 3450, 2685, 300, "Add &Error handlers"},
    {"LabDec0", 5805, 480, 2310, 240, " Dim Declarations"},
    {"LabDec1", 5805, 795, 2310, 240, " Unused Dim Declarations"},
    {"LabDec2", 5805, 1110, 2310, 240, " Private Declarations"},
    {"LabDec3", 5805, 1440, 2310, 240, " Unused Private Declarations"},
    {"LabDec4", 5805, 1755, 2310, 240, " Public Declarations"},
    {"LabDec5", 5805, 2070, 2310, 240, " Unused Public Declarations"},
    {"LabDim", 8010, 480, 450, 240, ""},
    {"LabUnusedDim", 8010, 795, 450, 240, ""},
    {"LabPrivate", 8010, 1110, 450, 240, ""},
    {"LabUnusedPrivate", 8010, 1440, 450, 240, ""},
    {"LabPublic", 8010, 1755, 450, 240, ""},
    {"LabUnusedPublic", 8010, 2070, 450, 240, ""},
    {"LabDec6", 5805, 2385, 2310, 240, " Public Made Private"},
    {"LabMadePrivate", 8010, 2385, 450, 240, ""},
    {"ComOpenVBP", 6345, 2700, 1530, 810, "&Open Project"},
    {"LabInfo", 3120, 3930, 5340, 720, ""},
    {"ComExit", 3120, 4785, 1110, 390, "&Exit"},
    {"ComDetectUnusedDeclarations", 5880, 4785, 2580, 390, "&Do all the checked options"},
};

// Labels and every QAbstractButton (check boxes and the tool and push buttons) give their caption;
// any other widget gives an empty string.
QString TextOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  return {};
}

// The palette's Window role is the colour that autoFillBackground paints behind a label.
QColor Background(QWidget* widget) { return widget->palette().color(QPalette::Window); }

using WindowLayout = WindowFixture;

// The six count labels in the order of their captions LabDec0 to LabDec5; LabMadePrivate is left
// out here and added by name in IsCount.
const char* const kCounts[] = {"LabDim",           "LabUnusedDim", "LabPrivate",
                               "LabUnusedPrivate", "LabPublic",    "LabUnusedPublic"};

// The six and the count of Public declarations made Private.
bool IsCount(const char* name) {
  // Names are compared by their characters through string_view, not as pointers, since two equal
  // literals need not share one address.
  return std::string_view(name) == "LabMadePrivate" || std::find_if(std::begin(kCounts), std::end(kCounts), [&](const char* count) {
           return std::string_view(count) == name;
         }) != std::end(kCounts);
}

// The count boxes may grow to the right, the window with them by as much;
// every other control keeps its place.
TEST_F(WindowLayout, EveryControlAtItsPlaceWithItsCaption) {
  auto window = MakeWindow();
  QWidget* client = Widget<QWidget>(*window, "FrmTallowmere");
  // How far the client has grown past 577 pixels wide; it may not be negative, and only the count
  // labels take it on.
  const int widening = client->width() - 577;
  EXPECT_GE(widening, 0);
  EXPECT_EQ(client->height(), 358);
  for (const Control& c : kControls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = Widget<QWidget>(*window, c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), client);
    // Only a count label's width grows; its left edge stays where it was designed.
    const int grown = IsCount(c.name) ? widening : 0;
    // Integer division by 15: LabDim at 8010, 480, 450, 240 twips must sit at 534, 32, 30 plus the
    // widening, 16.
    EXPECT_EQ(widget->geometry(),
              QRect(c.left / 15, c.top / 15, c.width / 15 + grown, c.height / 15));
    // An empty caption is still checked, so the count labels must start blank.
    if (c.text != nullptr) {
      EXPECT_EQ(TextOf(widget), QString::fromLatin1(c.text));
    }
    EXPECT_TRUE(widget->isVisible());
  }
  // The buttons' and boxes' captions give their accelerators.
  EXPECT_EQ(Widget<QAbstractButton>(*window, "ComOpenVBP")->shortcut(),
            QKeySequence(Qt::ALT | Qt::Key_O));
  // Box 1 is Check1, "Analize just &Selected module", so its letter gives Alt+S.
  EXPECT_EQ(Box(*window, 1)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
  // The Open button is a tool button, which is what lets it draw its icon above its text.
  EXPECT_FALSE(Widget<QToolButton>(*window, "ComOpenVBP")->icon().isNull());
  EXPECT_EQ(Widget<QToolButton>(*window, "ComOpenVBP")->toolButtonStyle(),
            Qt::ToolButtonTextUnderIcon);
}

// The largest count tried has seven digits; each count label must fit it in its contents and still
// show ink away from its left edge.
TEST_F(WindowLayout, EveryCountUpToTenMillionShowsInFull) {
  auto window = MakeWindow();
  for (const char* count : {"1", "9999999"}) {
    // The counts are set through the model, and ProcessEvents lets the window carry them over to
    // its labels before they are read.
    for (int i = 0; i < kLabelCount; ++i) window->Model().SetLabel(i, count);
    window->ProcessEvents();
    for (const char* name : kCounts) {
      auto* label = Widget<QLabel>(*window, name);
      EXPECT_EQ(label->text(), count);
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                label->contentsRect().width())
          << name;
      EXPECT_GT(InkFromLeft(*label), 0) << name << " cuts its leading digits";
    }
  }
}

TEST_F(WindowLayout, AFixedSizeCentredWindowWithItsIcon) {
  auto window = MakeWindow();
  // Equal minimum and maximum sizes make the window fixed in size.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  // The 358-pixel client plus the menu bar, which sits above it.
  EXPECT_EQ(window->height(), 358 + window->menuBar()->height());
  EXPECT_EQ(window->windowTitle(), "Tallowmere");
  EXPECT_FALSE(window->windowIcon().isNull());
  const QRect screen = window->screen()->availableGeometry();
  // The frame may add margins of its own; the window's middle is the screen's.
  EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 4);
}

TEST_F(WindowLayout, StartStatesBeforeAProjectIsOpen) {
  auto window = MakeWindow();
  // No options file: the first-start values, all boxes disabled.
  EXPECT_EQ(Shown(*window), (std::vector<int>{0, 1, 1, 1, 1, 0, 1, 1, 0, 1}));
  EXPECT_EQ(Enabled(*window), std::vector<bool>(kCheckCount, false));
  EXPECT_FALSE(Widget<QWidget>(*window, "ComDetectUnusedDeclarations")->isEnabled());
  EXPECT_TRUE(Widget<QWidget>(*window, "ComOpenVBP")->isEnabled());
  EXPECT_TRUE(Widget<QWidget>(*window, "ComExit")->isEnabled());
  EXPECT_EQ(Widget<QListWidget>(*window, "ListModules")->count(), 0);
  auto* progress = Widget<QProgressBar>(*window, "ProgressBar");
  EXPECT_EQ(progress->minimum(), 0);
  EXPECT_EQ(progress->maximum(), 100);
  EXPECT_EQ(progress->value(), 0);

  auto* info = Widget<QLabel>(*window, "LabInfo");
  EXPECT_EQ(info->palette().color(QPalette::WindowText), QColor(0, 0, 192));
  EXPECT_TRUE(info->font().bold());
  EXPECT_DOUBLE_EQ(info->font().pointSizeF(), 8.25);
  // QFontInfo checks the font actually resolved is bold, not just the one asked for.
  EXPECT_TRUE(QFontInfo(info->font()).bold());

  // One colour per pair of count labels, picked by i / 2: the Dim pair takes the first, the
  // Private pair the second, the Public pair the third.
  const QColor pairs[] = {{255, 224, 192}, {255, 255, 192}, {192, 255, 255}};
  const char* counts[] = {"LabDim",           "LabUnusedDim", "LabPrivate",
                          "LabUnusedPrivate", "LabPublic",    "LabUnusedPublic"};
  for (int i = 0; i < 6; ++i) {
    auto* count = Widget<QLabel>(*window, counts[i]);
    EXPECT_EQ(Background(count), pairs[i / 2]) << counts[i];
    EXPECT_TRUE(count->autoFillBackground());
    EXPECT_EQ(count->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_NE(count->frameShape(), QFrame::NoFrame);
  }
  // A caption label paints no background of its own, unlike the counts.
  EXPECT_FALSE(Widget<QLabel>(*window, "LabDec0")->autoFillBackground());
}

// Only Stop waits for a run to be there.
TEST_F(WindowLayout, MenusWithTheirShortcuts) {
  auto window = MakeWindow();
  struct Item {
    const char* name;
    const char* text;
    QKeySequence key;
    bool enabled;
  };
  // Stop is the one item disabled until a run exists.
  const Item items[] = {
      {"mnuFileOpenProject", "&Open VB Project...", QKeySequence(Qt::CTRL | Qt::Key_O), true},
      {"mnuFileStop", "&Stop", QKeySequence(Qt::Key_Escape), false},
      {"mnuFileExit", "&Exit", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
      {"mnuOptionsDetect", "&Do all the checked options", QKeySequence(Qt::CTRL | Qt::Key_D),
       true},
      {"mnuHelpContents", "&Contents", QKeySequence(Qt::Key_F1), true},
  };
  for (const Item& item : items) {
    auto* action = Widget<QAction>(*window, item.name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), item.text);
    EXPECT_EQ(action->shortcut(), item.key);
    EXPECT_EQ(action->isEnabled(), item.enabled) << item.name;
  }
  QStringList menus;
  for (QAction* menu : window->menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Options", "&Help"}));
}

TEST_F(WindowLayout, F1WithoutAHelpFileTellsSoAndTheWindowGoesOn) {
  auto window = MakeWindow();
  QTest::keyClick(window.get(), Qt::Key_F1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Help file missing or corrupted!");
  EXPECT_EQ(messages[0].icon, MessageIcon::kInformation);
  EXPECT_EQ(messages[0].title, "Tallowmere");
  EXPECT_TRUE(viewed.empty());
  EXPECT_TRUE(window->isVisible());

  // A file starting with the four bytes the built help file test also checks; with it present, F1
  // opens the viewer.
  std::ofstream(ProgramFolder() + "/Tallowmere.chm") << "ITSF";
  QTest::keyClick(window.get(), Qt::Key_F1);
  // Still one message: the second F1 adds none.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(viewed, std::vector<std::string>{ProgramFolder() + "/Tallowmere.chm"});
}

// Every page the help's contents name, as HTML beside the built program.
TEST_F(WindowLayout, TheHelpPagesLieBesideTheProgram) {
  const std::string built = std::string(TALLOWMERE_BINARY_DIR) + "/src/window/help/";
  std::ifstream contents(std::string(TALLOWMERE_SOURCE_DIR) + "/docs/help/Tallowmere.hhc");
  // Each contents line holding this marker names one page, cut from just past the marker to the
  // next quote, as value="intro.htm" gives intro.htm.
  const std::string marker = "name=\"Local\" value=\"";
  int pages = 0;
  for (std::string line; std::getline(contents, line);) {
    const auto at = line.find(marker);
    if (at == std::string::npos) continue;
    const auto from = at + marker.size();
    const std::string page = line.substr(from, line.find('"', from) - from);
    // std::filesystem::file_size throws for a missing page, so the test fails on it as well as on
    // an empty page.
    EXPECT_GT(std::filesystem::file_size(built + page), 0u) << page;
    ++pages;
  }
  // A contents file that cannot be opened, or names no page, leaves the count at zero and fails
  // here.
  EXPECT_GE(pages, 1);
}

TEST_F(WindowLayout, TheBuiltHelpFileLiesBesideTheProgram) {
  const std::string built = std::string(TALLOWMERE_BINARY_DIR) + "/src/window/Tallowmere.chm";
  if (!std::filesystem::exists(built)) GTEST_SKIP() << "no CHM compiler on this machine";
  std::ifstream in(built, std::ios::binary);
  // Zeroed first, so a file shorter than four bytes cannot match.
  char magic[4] = {};
  in.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), "ITSF");
}

// --- options kept from one use to the next -------------------------------------

std::vector<int> Stored(const std::string& path) {
  // The options file holds one 128-byte record per box; each value is the record's first two
  // bytes, low byte first.
  std::ifstream in(path, std::ios::binary);
  std::vector<int> values;
  for (int i = 0; i < kCheckCount; ++i) {
    unsigned char bytes[2] = {};
    in.seekg(i * 128);
    in.read(reinterpret_cast<char*>(bytes), 2);
    // The cast to int16_t keeps negative values: bytes FF FF read as -1, not 65535.
    values.push_back(static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8)));
  }
  return values;
}

// The layout Stored reads: two little-endian bytes at the start of each 128-byte record, the rest
// zero.
void Store(const std::string& path, const std::vector<int>& values) {
  std::string bytes(kCheckCount * 128, '\0');
  for (int i = 0; i < kCheckCount; ++i) {
    bytes[static_cast<std::size_t>(i * 128)] = static_cast<char>(values[i] & 0xFF);
    bytes[static_cast<std::size_t>(i * 128 + 1)] = static_cast<char>((values[i] >> 8) & 0xFF);
  }
  // The stream writes the string's full length, its zero bytes included.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every way out stores the options first.
TEST_F(WindowLayout, EveryWayOutStoresTheOptionsAndANewWindowLoadsThem) {
  // The lambdas below capture nothing, so each one converts to this plain function pointer.
  struct Way {
    const char* name;
    void (*leave)(MainWindow&);
  };
  const Way ways[] = {
      {"Exit button",
       [](MainWindow& w) { QTest::mouseClick(Widget<QWidget>(w, "ComExit"), Qt::LeftButton); }},
      {"Ctrl+Q", [](MainWindow& w) { QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier); }},
      {"close box", [](MainWindow& w) { w.close(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Each way starts from no options file, so the first-start values apply before the clicks.
    std::filesystem::remove(UserDataFile());
    auto window = MakeWindowWithProject();
    ClickBox(*window, 0);  // entire project
    ClickBox(*window, 8);  // remove all comments, and so remove unused
    ClickBox(*window, 7);  // no formatting
    const std::vector<int> chosen = Shown(*window);
    // From the first-start values, setting the entire project cleared the selected module, and
    // setting remove comments set remove unused and cleared mark as comment.
    ASSERT_EQ(chosen, (std::vector<int>{1, 0, 1, 1, 1, 1, 0, 0, 1, 1}));
    way.leave(*window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Stored(UserDataFile()), chosen);
    // Ten records of 128 bytes each.
    EXPECT_EQ(std::filesystem::file_size(UserDataFile()), 1280u);

    auto next = MakeWindow();
    EXPECT_EQ(Shown(*next), chosen);
    // The loaded options reach the model's state, not only the boxes.
    EXPECT_EQ(next->Model().state.RemoveUnusedChoice, 1);
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(WindowLayout, StoredValuesLoadThroughTheInterlocksAndGrayedBoxesShowAsSuch) {
  // Both project boxes are stored clear, and the value 2 is stored for two of the boxes.
  Store(UserDataFile(), {0, 0, 1, 1, 1, 0, 1, 2, 0, 2});
  auto window = MakeWindow();
  // Clearing the selected-module box set the entire-project box.
  EXPECT_EQ(Shown(*window), (std::vector<int>{1, 0, 1, 1, 1, 0, 1, 2, 0, 2}));
  // A stored 2 shows the box grayed.
  EXPECT_EQ(Box(*window, 9)->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(messages.empty());
  window->close();
  // What is written back on closing is the value after the interlocks ran, not the file as it was
  // stored.
  EXPECT_EQ(Stored(UserDataFile()), (std::vector<int>{1, 0, 1, 1, 1, 0, 1, 2, 0, 2}));
}

TEST_F(WindowLayout, AnOptionsFileThatCannotBeWrittenIsReportedAndTheWindowCloses) {
  // A folder in the options file's place is read with no message, but writing to it fails when the
  // window closes.
  std::filesystem::create_directory(UserDataFile());
  auto window = MakeWindow();
  EXPECT_TRUE(messages.empty());
  window->close();
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Error 75 (Path/File access error) in procedure\r\n(SaveUserData) of (frmTallowmere).");
  EXPECT_EQ(messages[0].icon, MessageIcon::kCritical);
  EXPECT_EQ(messages[0].title, "Tallowmere");
}

}  // namespace
}  // namespace tallowmere
