/*
 * Builds the main window from design coordinates given in twips, wires its controls and menus to
 * commands_ and to the model w_, and redraws from the model on demand. The model reports changes
 * through ModelChanged, which sets bits in dirty_. Refresh takes those bits and updates only the
 * controls they name, but it recomputes enabling and menu marks every time. The constructor builds
 * the controls, then the menus, then chooses the view before Form_Load, and marks everything dirty
 * for a first full Refresh. The findings and review dialogs are made on first use and then kept.
 */
#include "window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "core/base/display_text.h"
#include "core/run/missing_modules.h"
#include "window/app_icon.h"
#include "window/desktop_help.h"
#include "window/findings_dialog.h"
#include "window/form_lifecycle.h"
#include "window/handler_commands.h"
#include "window/menu_mnemonics.h"
#include "window/review_dialog.h"
#include "window/use_rule_commands.h"

namespace tallowmere {
namespace {

// The window's inner size and its controls' places, in twips as designed;
// fifteen twips make a pixel.
constexpr int kClientWidth = 8655;
constexpr int kClientHeight = 5370;
// There is one top per check box, indexed like kCheckCaptions and the checks_ array.
constexpr int kCheckTops[kCheckCount] = {435, 690, 1065, 1290, 1545, 1950, 2205, 2625, 3030, 3450};
constexpr int kLabelTops[kLabelCount] = {480, 795, 1110, 1440, 1755, 2070};
constexpr const char* kCountNames[kLabelCount] = {
    "LabDim", "LabUnusedDim", "LabPrivate", "LabUnusedPrivate", "LabPublic", "LabUnusedPublic"};
// The count of Public declarations made Private, a row below the six, in
// the colour of the Public pair; the open button sits below it.
constexpr int kMadePrivateTop = 2385;
// Light orange, light yellow and light cyan, one per pair of counts.
constexpr QRgb kCountColours[3] = {qRgb(255, 224, 192), qRgb(255, 255, 192), qRgb(192, 255, 255)};

// Integer division drops the remainder: 135 twips give 9 pixels, and 8655 give 577.
constexpr int Pixels(int twips) { return twips / 15; }

// The widest count a box must show in full: large projects reach millions.
const QString kWidestCount = QStringLiteral("9999999");

// How many pixels the count boxes lack for the widest count at their font;
// the boxes and the window grow by that much to the right, so nothing else
// moves. The font's metrics are in the window's own units, so the same
// width serves at any scaling.
int CountWidening(const QLabel& count) {
  // The frame is what the label's border takes from its outer width.
  const int frame = count.width() - count.contentsRect().width();
  // A few pixels spare, so the digits never touch the frame.
  constexpr int kSpare = 4;
  const int needed = count.fontMetrics().horizontalAdvance(kWidestCount) + frame + kSpare;
  // For example, a 30-pixel box whose digits need 44 pixels with frame and spare widens by 14. A
  // box already wide enough gives 0, so the boxes never shrink.
  return std::max(0, needed - count.width());
}

// Tab goes through the controls as they are read: top to bottom, and left
// to right along a row.
void OrderTabs(QWidget* client) {
  QList<QWidget*> controls;
  // Only the client's direct children that accept Tab focus are ordered, so labels without Tab
  // focus are left out.
  for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if ((child->focusPolicy() & Qt::TabFocus) != 0) controls.append(child);
  }
  // Sorting by the pair (y, x) orders rows from top to bottom and, on equal tops, from left to
  // right. The stable sort keeps creation order for widgets at the same spot.
  std::stable_sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  // Each control is chained to the next one, so fewer than two controls set no order at all.
  for (qsizetype i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}

// Names each widget so it can be found by name, and converts its twip geometry to pixels.
void Place(QWidget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

// Project texts are Windows-1252 unless they happen to be valid UTF-8.
QString Display(const std::string& text) { return QString::fromStdString(DisplayText(text)); }

QFont DesignFont(bool bold) {
  const QString designed = QStringLiteral("MS Sans Serif");
  QFont font(designed);
  if (!QFontDatabase::hasFamily(designed)) {
    // The usual stand-ins are wider: a narrower cut keeps captions inside
    // the places designed for them.
    font = QFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setStretch(QFont::SemiCondensed);
  }
  // The size and weight are set after either family is chosen, so both fonts share the designed
  // 8.25 points.
  font.setPointSizeF(8.25);
  font.setBold(bold);
  return font;
}

// A box the user only asks to change: its value is the model's to set.
class ClickOnlyBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // A click never moves the state by itself. The clicked signal reaches commands_.ClickCheck, and
  // the box then shows whatever Refresh reads back from the model.
  void nextCheckState() override {}
};

void DesktopMessage(QWidget* parent, const std::string& text, MessageIcon icon,
                    const std::string& title) {
  QString shown = Display(text);
  // Model texts use CR LF line ends, and the box is given plain LF.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Any icon other than information or critical is shown without an icon.
  QMessageBox::Icon kind = icon == MessageIcon::kInformation ? QMessageBox::Information
                           : icon == MessageIcon::kCritical  ? QMessageBox::Critical
                                                             : QMessageBox::NoIcon;
  QMessageBox box(kind, Display(title), shown, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

// commands_ gets three callbacks in order: redraw, close the window, and update the open dialogs.
MainWindow::MainWindow(std::string programFolder, DesktopHooks hooks)
    : programFolder_(std::move(programFolder)),
      hooks_(std::move(hooks)),
      commands_(w_, programFolder_,
                {[this] { Refresh(); }, [this] { close(); },
                 [this] {
                   // An open findings table and review follow the run that just ended.
                   if (findings_ != nullptr && findings_->isVisible()) findings_->ShowFindings(w_);
                   if (review_ != nullptr && review_->isVisible()) review_->ShowReview(w_);
                 }}) {
  setWindowIcon(AppIcon());
  setFont(DesignFont(false));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("FrmTallowmere"));
  client->setFixedSize(Pixels(kClientWidth), Pixels(kClientHeight));
  setCentralWidget(client);
  BuildControls(client);
  // The widening is measured on the first count box, which has the same size as the others. The
  // client, every count and the made-private box all grow by that amount, so their right edges
  // stay aligned.
  const int widening = CountWidening(*counts_[0]);
  client->setFixedWidth(client->width() + widening);
  for (QLabel* count : counts_) count->resize(count->width() + widening, count->height());
  madePrivate_->resize(madePrivate_->width() + widening, madePrivate_->height());
  // Tab order is set once all of the client's controls exist.
  OrderTabs(client);
  BuildMenus();
  // The filter is installed on the whole application, not on this window alone.
  QCoreApplication::instance()->installEventFilter(new MenuMnemonicsFirst(*this));
  // The window is fixed to the client plus the menu bar's height, so the user cannot resize it.
  setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());
  // The window is centred on the primary screen's available area. With no screen, it keeps its
  // default position.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }

  // With an unattended stream, the model talks to a front end that writes to that stream instead
  // of to this window. The view is chosen before Form_Load runs.
  if (hooks_.unattended != nullptr) {
    unattended_ = std::make_unique<UnattendedFrontEnd>(*this, hooks_.unattended);
    w_.SetView(*unattended_);
  } else {
    w_.SetView(*this);
  }
  Form_Load(w_, programFolder_);
  // Every bit is set, so the first Refresh draws every control whatever Form_Load reported.
  dirty_ = ~0u;
  Refresh();
}

void MainWindow::BuildControls(QWidget* client) {
  labModules_ = new QLabel(client);
  Place(labModules_, "LabModules", 135, 120, 2895, 210);
  labModules_->setTextFormat(Qt::PlainText);
  listModules_ = new QListWidget(client);
  Place(listModules_, "ListModules", 135, 405, 2850, 4740);
  // RefreshModules blocks the list's signals, so rows it sets itself do not come back here as
  // clicks.
  connect(listModules_, &QListWidget::currentRowChanged, this, [this](int row) { ClickRow(row); });
  progressBar_ = new QProgressBar(client);
  Place(progressBar_, "ProgressBar", 3105, 135, 5355, 210);
  // The range 0 to 100 matches the clamp in Refresh.
  progressBar_->setRange(0, 100);
  progressBar_->setTextVisible(false);

  for (int i = 0; i < kCheckCount; ++i) {
    auto* box = new ClickOnlyBox(QString::fromLatin1(kCheckCaptions[i]), client);
    const std::string name = "Check" + std::to_string(i);
    Place(box, name.c_str(), 3075, kCheckTops[i], 2685, 300);
    // Tristate lets the box show a model value other than 0 or 1 as partial.
    box->setTristate(true);
    // i is captured by value, so each box reports its own index.
    connect(box, &QCheckBox::clicked, this, [this, i] { commands_.ClickCheck(i); });
    checks_[i] = box;
  }
  // Each count is a caption label at left 5805 plus a framed, right-aligned value box at left
  // 8010, filled with the given colour. Only the value box is returned.
  auto addCount = [client](const char* captionName, const char* caption, const char* name,
                           int top, QRgb colour) {
    Place(new QLabel(QString::fromLatin1(caption), client), captionName, 5805, top, 2310, 240);
    auto* count = new QLabel(client);
    Place(count, name, 8010, top, 450, 240);
    count->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count->setAutoFillBackground(true);
    QPalette palette = count->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    count->setPalette(palette);
    return count;
  };
  for (int i = 0; i < kLabelCount; ++i) {
    const std::string name = "LabDec" + std::to_string(i);
    // i / 2 gives each pair of counts one colour: counts 0 and 1 take the first, 2 and 3 the
    // second, and 4 and 5 the third.
    counts_[i] = addCount(name.c_str(), kLabelCaptions[i], kCountNames[i], kLabelTops[i],
                          kCountColours[i / 2]);
  }
  // The made-private box shares the third colour and is widened with the other counts in the
  // constructor.
  madePrivate_ = addCount("LabDec6", kMadePrivateCaption, "LabMadePrivate", kMadePrivateTop,
                          kCountColours[2]);

  comOpen_ = new QToolButton(client);
  Place(comOpen_, "ComOpenVBP", 6345, 2700, 1530, 810);
  comOpen_->setText(QStringLiteral("&Open Project"));
  comOpen_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  comOpen_->setIconSize(QSize(24, 24));
  comOpen_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // false tells the command that the button, not the menu, was used.
  connect(comOpen_, &QToolButton::clicked, this, [this] { OpenCommand(false); });

  labInfo_ = new QLabel(client);
  Place(labInfo_, "LabInfo", 3120, 3930, 5340, 720);
  labInfo_->setTextFormat(Qt::PlainText);
  labInfo_->setWordWrap(true);
  labInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  labInfo_->setFont(DesignFont(true));

  auto* comExit = new QPushButton(QStringLiteral("&Exit"), client);
  Place(comExit, "ComExit", 3120, 4785, 1110, 390);
  connect(comExit, &QPushButton::clicked, this, [this] { close(); });
  comDetect_ = new QPushButton(QStringLiteral("&Do all the checked options"), client);
  Place(comDetect_, "ComDetectUnusedDeclarations", 5880, 4785, 2580, 390);
  connect(comDetect_, &QPushButton::clicked, this, [this] { RunCommand(false); });
}

void MainWindow::BuildMenus() {
  // slot may be any callable. It is connected with this as the context, so it no longer fires once
  // the window is gone.
  auto add = [this](QMenu* menu, const char* name, const char* text, QKeySequence key, auto slot) {
    QAction* action = menu->addAction(QString::fromLatin1(text));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  mnuOpen_ = add(file, "mnuFileOpenProject", "&Open VB Project...",
                 QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OpenCommand(true); });
  // Refresh enables Stop only while a run is going and no stop has been asked for yet.
  mnuStop_ = add(file, "mnuFileStop", "&Stop", QKeySequence(Qt::Key_Escape),
                 [this] { StopCommand(); });
  file->addSeparator();
  add(file, "mnuFileExit", "&Exit", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  add(options, "mnuOptionsDetect", "&Do all the checked options",
      QKeySequence(Qt::CTRL | Qt::Key_D), [this] { RunCommand(true); });
  add(options, "mnuOptionsFindings", "&Findings...", QKeySequence(), [this] { FindingsCommand(); });
  add(options, "mnuOptionsReview", "&Review and Take Back...", QKeySequence(),
      [this] { ReviewCommand(); });
  BuildHandlersMenu(options);
  BuildLayoutMenu(options);
  BuildUseRuleItems(options);
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  add(help, "mnuHelpContents", "&Contents", QKeySequence(Qt::Key_F1), [this] { HelpCommand(); });
}

void MainWindow::BuildHandlersMenu(QMenu* options) {
  QMenu* menu = options->addMenu(QStringLiteral("Error &Handlers"));
  menu->setObjectName(QStringLiteral("mnuOptionsHandlers"));
  auto* group = new QActionGroup(menu);
  constexpr std::array<const char*, 4> kCaptions = {
      "&Message Box", "&Raise to the Caller", "Raise in &Classes, Message Box Elsewhere",
      "&Template File..."};
  // The index is cast to HandlerKind, so the captions must follow the enum's order. Refresh relies
  // on the same mapping when it sets the check mark.
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    const auto kind = static_cast<HandlerKind>(i);
    QAction* action = menu->addAction(QString::fromLatin1(kCaptions[i]));
    action->setObjectName(QStringLiteral("mnuHandlers_") +
                          QString::fromLatin1(HandlerKindName(kind).data()));
    action->setCheckable(true);
    // The group keeps one kind marked, and Refresh resets that mark from the model.
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, kind] { HandlersCommand(kind); });
    mnuHandlers_[i] = action;
  }
}

void MainWindow::BuildLayoutMenu(QMenu* options) {
  QMenu* menu = options->addMenu(QStringLiteral("Code &Layout"));
  menu->setObjectName(QStringLiteral("mnuOptionsLayout"));
  auto* group = new QActionGroup(menu);
  constexpr std::array<const char*, 2> kCaptions = {"&Classic", "&Structured"};
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    // The index is cast to CodeLayout, so the captions must follow that enum's order, as Refresh
    // assumes.
    const auto layout = static_cast<CodeLayout>(i);
    QAction* action = menu->addAction(QString::fromLatin1(kCaptions[i]));
    action->setObjectName(QStringLiteral("mnuLayout_") +
                          QString::fromLatin1(CodeLayoutName(layout).data()));
    action->setCheckable(true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, layout] { LayoutCommand(layout); });
    mnuLayouts_[i] = action;
  }
}

void MainWindow::BuildUseRuleItems(QMenu* options) {
  options->addSeparator();
  mnuIgnoreSelfUses_ = options->addAction(QStringLiteral("&Ignore a Procedure's Own Uses"));
  mnuIgnoreSelfUses_->setObjectName(QStringLiteral("mnuOptionsIgnoreSelfUses"));
  mnuIgnoreSelfUses_->setCheckable(true);
  connect(mnuIgnoreSelfUses_, &QAction::triggered, this,
          [this] { IgnoreSelfUsesCommand(!w_.ignoreSelfUses); });
  mnuIgnoreMissing_ = options->addAction(QStringLiteral("Ignore &Missing Modules"));
  mnuIgnoreMissing_->setObjectName(QStringLiteral("mnuOptionsIgnoreMissing"));
  mnuIgnoreMissing_->setCheckable(true);
  connect(mnuIgnoreMissing_, &QAction::triggered, this,
          [this] { IgnoreMissingCommand(!w_.ignoreMissing); });
  // Checked while a keep list is chosen.
  mnuKeepList_ = options->addAction(QStringLiteral("&Keep List..."));
  mnuKeepList_->setObjectName(QStringLiteral("mnuOptionsKeepList"));
  mnuKeepList_->setCheckable(true);
  // Triggering the item also flips its mark. Refresh then puts the mark back to whether a
  // keep-list path is set.
  connect(mnuKeepList_, &QAction::triggered, this, [this] { KeepListCommand(); });
  mnuNoKeepList_ = options->addAction(QStringLiteral("&No Keep List"));
  mnuNoKeepList_->setObjectName(QStringLiteral("mnuOptionsNoKeepList"));
  connect(mnuNoKeepList_, &QAction::triggered, this, [this] { NoKeepListCommand(); });
}

// --- commands ---------------------------------------------------------------

void MainWindow::OpenCommand(bool fromMenu) {
  // A chooser from the hooks is used when set. Otherwise a file dialog is used that starts at the
  // last chosen path and remembers each path the user accepts.
  ProjectChooser chooser = hooks_.chooser;
  if (!chooser) {
    chooser = [this]() -> std::optional<std::string> {
      const QString path = QFileDialog::getOpenFileName(this, QString(), lastChosen_,
                                                        QStringLiteral("Ficheiros VBP (*.vbp)"));
      // A cancelled dialog gives nullopt, which Open receives in place of a path.
      if (path.isEmpty()) return std::nullopt;
      lastChosen_ = path;
      return QFile::encodeName(path).toStdString();
    };
  }
  commands_.Open(fromMenu, chooser);
}

void MainWindow::OpenProjectFile(const std::string& path) { commands_.OpenFile(path); }

void MainWindow::RunCommand(bool fromMenu) { commands_.Run(fromMenu, stages_); }

void MainWindow::HelpCommand() {
  // A hooks viewer with a show function is used when set; otherwise the desktop's viewer is used.
  commands_.Help(hooks_.helpViewer.show ? hooks_.helpViewer : DesktopHelpViewer());
}

void MainWindow::FindingsCommand() {
  // The dialog is made once and kept. PlaceFirst runs only on that first showing, after the dialog
  // has been filled.
  const bool first = findings_ == nullptr;
  if (first) findings_ = new FindingsDialog(this);
  findings_->ShowFindings(w_);
  if (first) findings_->PlaceFirst(*this);
  findings_->show();
  findings_->raise();
}

void MainWindow::ReviewCommand() {
  // Taking back while a run writes the working copy would take back half a run.
  if (Busy()) return;
  const bool first = review_ == nullptr;
  if (first) {
    ReviewDialog::Desktop desktop;
    desktop.confirm = [this](const std::string& text) {
      // A confirm hook, when set, answers in place of the question box.
      if (hooks_.confirm) return hooks_.confirm(text);
      QString shown = Display(text);
      shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      return QMessageBox::question(review_, QStringLiteral("Tallowmere"), shown) ==
             QMessageBox::Yes;
    };
    desktop.tell = [this](const std::string& text, bool failed) {
      // Goes through ShowMessage, so a message hook applies here too.
      ShowMessage(text, failed ? MessageIcon::kCritical : MessageIcon::kInformation, "Tallowmere");
    };
    review_ = new ReviewDialog(this, std::move(desktop));
  }
  review_->ShowReview(w_);
  if (first) review_->PlaceFirst(*this);
  review_->show();
  review_->raise();
}

namespace {

// The window as drawn, once everything it holds is laid out.
bool SavePicture(QWidget* window, const QString& path) {
  // False when the dialog was never made.
  if (window == nullptr) return false;
  QCoreApplication::processEvents();
  return window->grab().save(path, "PNG");
}

}  // namespace

bool MainWindow::SaveFindingsPicture(const QString& path) {
  // Opens or refreshes the findings dialog so that it exists before the grab.
  FindingsCommand();
  // A row selected, as a reviewer works: its code shows below the table.
  auto* table = findings_->findChild<QTableWidget*>(QStringLiteral("FindingsTable"));
  // A row is selected only when the table exists and has rows; an empty table is pictured with
  // nothing selected.
  if (table != nullptr && table->rowCount() > 0) table->setCurrentCell(0, 0);
  return SavePicture(findings_, path);
}

bool MainWindow::SaveReviewPicture(const QString& path) {
  // While the window is busy, ReviewCommand does nothing, so a dialog that was never made gives
  // false here.
  ReviewCommand();
  return SavePicture(review_, path);
}

void MainWindow::StopCommand() { commands_.Stop(); }

void MainWindow::HandlersCommand(HandlerKind kind) {
  if (kind != HandlerKind::kTemplate) {
    // The result is not checked, because Refresh puts the menu mark back on the model's kind
    // whether the choice was taken or refused.
    ChooseHandlers(w_, kind);
  } else {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Error Handler Template"),
        QFile::decodeName(w_.errorHandlers.templatePath.c_str()));
    // A chosen path goes to HandlerTemplateCommand, which refreshes. A cancelled dialog falls
    // through to Refresh, which resets the template item's mark.
    if (!path.isEmpty()) return HandlerTemplateCommand(QFile::encodeName(path).toStdString());
  }
  Refresh();
}

void MainWindow::HandlerTemplateCommand(const std::string& path) {
  ChooseHandlers(w_, HandlerKind::kTemplate, path);
  Refresh();
}

void MainWindow::IgnoreSelfUsesCommand(bool ignore) {
  ChooseIgnoreSelfUses(w_, ignore);
  Refresh();
}

void MainWindow::LayoutCommand(CodeLayout layout) {
  ChooseLayout(w_, layout);
  Refresh();
}

void MainWindow::IgnoreMissingCommand(bool ignore) {
  ChooseIgnoreMissing(w_, ignore);
  Refresh();
}

void MainWindow::KeepListCommand() {
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("Keep List"), QFile::decodeName(w_.keepListPath.c_str()),
      QStringLiteral("Text files (*.txt);;All files (*)"));
  // A chosen file goes to KeepListFileCommand. A cancelled dialog only refreshes, which restores
  // the item's mark.
  if (!path.isEmpty()) return KeepListFileCommand(QFile::encodeName(path).toStdString());
  Refresh();
}

void MainWindow::KeepListFileCommand(const std::string& path) {
  ChooseKeepList(w_, path);
  Refresh();
}

void MainWindow::NoKeepListCommand() {
  ClearKeepList(w_);
  Refresh();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Every close path, including the Exit button and the Exit menu item, ends here. The window
  // closes only when commands_.Close agrees.
  if (commands_.Close()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::ClickRow(int row) {
  // A row of -1 means there is no current row, so it is not treated as a click.
  if (row < 0) return;
  commands_.ClickRow(row);
  // The list finishes its own handling of the click after this returns and
  // would select the clicked row whatever the model chose: show the model's
  // row once it is done.
  QTimer::singleShot(0, this, [this] {
    // Marking the modules dirty makes Refresh reset the selection even when the model reported no
    // change.
    ModelChanged(Change::kModules);
    Refresh();
  });
}

// --- the model's front end ----------------------------------------------------

void MainWindow::ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) {
  // Pending changes are drawn first, so the window behind the box shows the model's current state.
  Refresh();
  if (hooks_.message) {
    hooks_.message(text, icon, title);
  } else {
    DesktopMessage(this, text, icon, title);
  }
}

void MainWindow::ProcessEvents() {
  // Drawing before the events are handled shows every change the model has marked so far.
  Refresh();
  QCoreApplication::processEvents();
}

// Each Change value names one bit, and changes marked before the next Refresh add up.
void MainWindow::ModelChanged(Change what) { dirty_ |= 1u << static_cast<unsigned>(what); }

void MainWindow::Refresh() {
  // The bits are taken and cleared in one step, so a change marked during this Refresh waits for
  // the next one.
  const unsigned dirty = std::exchange(dirty_, 0u);
  auto changed = [dirty](Change what) {
    return (dirty & (1u << static_cast<unsigned>(what))) != 0;
  };
  if (changed(Change::kChecks)) {
    for (int i = 0; i < kCheckCount; ++i) {
      const int value = w_.Check(i);
      // 0 is unchecked, 1 is checked, and any other value is shown as partial.
      checks_[i]->setCheckState(value == 0   ? Qt::Unchecked
                                : value == 1 ? Qt::Checked
                                             : Qt::PartiallyChecked);
      checks_[i]->setEnabled(w_.CheckEnabled(i));
    }
    comDetect_->setEnabled(w_.RunButtonEnabled());
  }
  // Enabling and menu marks from here on are recomputed on every Refresh, dirty or not, because
  // Busy and Running are read straight from the model.
  comOpen_->setEnabled(!Busy());
  mnuOpen_->setEnabled(!Busy());
  mnuStop_->setEnabled(w_.Running() && !w_.StopRequested());
  // A refused or cancelled choice leaves the mark where the model's is.
  for (std::size_t i = 0; i < mnuHandlers_.size(); ++i) {
    // Each action's index must equal the kind's numeric value, as set up in BuildHandlersMenu.
    mnuHandlers_[i]->setChecked(static_cast<std::size_t>(w_.errorHandlers.kind) == i);
  }
  // What counts as a use is settled for the whole of a run.
  mnuIgnoreSelfUses_->setChecked(w_.ignoreSelfUses);
  mnuIgnoreSelfUses_->setEnabled(!Busy());
  for (std::size_t i = 0; i < mnuLayouts_.size(); ++i) {
    mnuLayouts_[i]->setChecked(static_cast<std::size_t>(w_.layout) == i);
    mnuLayouts_[i]->setEnabled(!Busy());
  }
  mnuIgnoreMissing_->setChecked(w_.ignoreMissing);
  mnuIgnoreMissing_->setEnabled(!Busy());
  mnuKeepList_->setChecked(!w_.keepListPath.empty());
  mnuKeepList_->setEnabled(!Busy());
  mnuNoKeepList_->setEnabled(!Busy() && !w_.keepListPath.empty());
  if (changed(Change::kModules)) RefreshModules();
  if (changed(Change::kModulesCaption)) labModules_->setText(Display(w_.ModulesCaption()));
  if (changed(Change::kLabels)) {
    for (int i = 0; i < kLabelCount; ++i) counts_[i]->setText(Display(w_.LabelText(i)));
    madePrivate_->setText(Display(w_.MadePrivateText()));
  }
  if (changed(Change::kStatus)) {
    labInfo_->setText(Display(w_.StatusText()));
    const Rgb colour = w_.StatusColor();
    QPalette palette = labInfo_->palette();
    palette.setColor(QPalette::WindowText, QColor(colour.r, colour.g, colour.b));
    labInfo_->setPalette(palette);
  }
  // The clamp keeps the value inside the bar's range: 130 shows as 100, and -5 shows as 0.
  if (changed(Change::kProgress)) progressBar_->setValue(std::clamp(w_.ProgressValue(), 0, 100));
  if (changed(Change::kCaption)) setWindowTitle(Display(w_.Caption()));
  if (changed(Change::kPointer)) {
    // Only the hourglass sets a wait cursor; any other pointer goes back to the inherited cursor.
    if (w_.Pointer() == MousePointer::kHourglass) {
      setCursor(Qt::WaitCursor);
    } else {
      unsetCursor();
    }
  }
}

void MainWindow::RefreshModules() {
  // Signals stay blocked for the whole update, so clearing or selecting rows never calls ClickRow.
  const QSignalBlocker quiet(listModules_);
  const auto& rows = w_.ListModules().Rows();
  // The list is rebuilt only when its count or any row's text differs; an unchanged list keeps its
  // items as they are.
  bool same = listModules_->count() == static_cast<int>(rows.size());
  for (int i = 0; same && i < listModules_->count(); ++i) {
    same = listModules_->item(i)->text() ==
           Display(ShownModuleRow(w_, rows[static_cast<std::size_t>(i)]));
  }
  if (!same) {
    listModules_->clear();
    for (const auto& row : rows) {
      listModules_->addItem(Display(ShownModuleRow(w_, row)));
      // Greyed: no run goes through it.
      if (w_.IsMissing(row)) {
        // The row just added is the last one, so it is found at count - 1.
        listModules_->item(listModules_->count() - 1)
            ->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
      }
    }
  }
  const int selected = w_.ListModules().Selected();
  // A negative selection clears the list's selection; otherwise only the model's row is selected.
  listModules_->setCurrentRow(
      selected, selected < 0 ? QItemSelectionModel::Clear : QItemSelectionModel::ClearAndSelect);
}

}  // namespace tallowmere
