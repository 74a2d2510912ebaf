// The findings table under Options: the last run's findings, sorted by a
// click on a column, and the working file's lines around a finding on a
// double-click.

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "window/beside_place.h"
#include "window/findings_dialog.h"
#include "window/window_fixture.h"
#include "window/window_places.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using WindowFindings = WindowFixture;

enum Column { kModule, kLine, kWorkingLine, kVerdict, kWhy, kKind, kName, kRow };

// Runs the analyses alone over the whole project, in mark mode, so that
// each finding's line is still its line in the working copy.
void RunWithoutTransforms(MainWindow& window) {
  for (int box : {kEntireProject, kFormatCode, kErrorHandlers})
    WindowFixture::ClickBox(window, box);
  QTest::mouseClick(WindowFixture::Widget<QWidget>(window, "ComDetectUnusedDeclarations"),
                    Qt::LeftButton);
}

QTableWidget* OpenFindings(MainWindow& window) {
  WindowFixture::Widget<QAction>(window, "mnuOptionsFindings")->trigger();
  auto* table = window.findChild<QTableWidget*>(QStringLiteral("FindingsTable"));
  EXPECT_NE(table, nullptr);
  if (table != nullptr) {
    EXPECT_TRUE(table->window()->isVisible());
  }
  return table;
}

std::string Cell(QTableWidget* table, int row, int column) {
  return table->item(row, column)->text().toStdString();
}

TEST_F(WindowFindings, TheItemStandsUnderOptionsAfterTheRunCommand) {
  auto window = MakeWindow();
  QMenu* options = nullptr;
  for (QAction* menu : window->menuBar()->actions()) {
    if (menu->text() == "&Options") options = menu->menu();
  }
  ASSERT_NE(options, nullptr);
  QStringList items;
  for (QAction* item : options->actions()) items << item->text();
  // The empty one is the separator before what counts as a use.
  EXPECT_EQ(items, (QStringList{"&Do all the checked options", "&Findings...",
                                "&Review and Take Back...", "Error &Handlers",
                                "Code &Layout", "", "&Ignore a Procedure's Own Uses",
                                "Ignore &Missing Modules", "&Keep List...", "&No Keep List"}));
  EXPECT_TRUE(Widget<QAction>(*window, "mnuOptionsFindings")->isEnabled());
}

TEST_F(WindowFindings, TheTableShowsEveryFindingOfTheLastRun) {
  auto window = MakeWindowWithProject();
  RunWithoutTransforms(*window);
  const auto& findings = window->Model().findings;
  ASSERT_FALSE(findings.empty());
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), static_cast<int>(findings.size()));
  QStringList headers;
  for (int c = 0; c < table->columnCount(); ++c) headers << table->horizontalHeaderItem(c)->text();
  EXPECT_EQ(headers, (QStringList{"Module", "Line", "Working line", "Verdict", "Why", "Kind",
                                  "Name", "Row"}));
  // Before any click on a column, the rows stand in the order of the run.
  bool sibling = false;
  for (int row = 0; row < table->rowCount(); ++row) {
    const Finding& finding = findings[static_cast<std::size_t>(row)];
    EXPECT_EQ(Cell(table, row, kModule), window->Model().ModulePath(finding.module));
    sibling = sibling || Cell(table, row, kModule) == "../Shared/Tools.bas";
    EXPECT_EQ(Cell(table, row, kLine), std::to_string(finding.originalLine));
    EXPECT_EQ(Cell(table, row, kWorkingLine), std::to_string(finding.workingLine));
    EXPECT_EQ(Cell(table, row, kVerdict), finding.verdict);
    EXPECT_EQ(Cell(table, row, kWhy), finding.reason);
    EXPECT_FALSE(finding.reason.empty());
    EXPECT_EQ(Cell(table, row, kKind), finding.kind);
    EXPECT_EQ(Cell(table, row, kName), finding.name);
    EXPECT_EQ(Cell(table, row, kRow), finding.verdict == "unused" ? "marked" : "changed");
  }
  EXPECT_TRUE(sibling);
  EXPECT_TRUE(messages.empty());
}

// A procedure the error handlers left alone is a row of its own, at its
// heading, whose row stays as it was.
TEST_F(WindowFindings, AProcedureLeftWithoutAHandlerIsARow) {
  auto window = MakeWindowWithProject();
  ClickBox(*window, kEntireProject);
  QTest::mouseClick(Widget<QWidget>(*window, "ComDetectUnusedDeclarations"), Qt::LeftButton);
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  std::vector<int> rows;
  for (int row = 0; row < table->rowCount(); ++row) {
    if (Cell(table, row, kVerdict) == "no handler") rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Cell(table, rows[0], kModule), "CInvoiceLine.cls");
  EXPECT_EQ(Cell(table, rows[0], kLine), "34");
  EXPECT_EQ(Cell(table, rows[0], kKind), "Property");
  EXPECT_EQ(Cell(table, rows[0], kName), "Quantity");
  EXPECT_EQ(Cell(table, rows[0], kRow), "unchanged");
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowFindings, AClickOnTheLineColumnSortsByNumber) {
  auto window = MakeWindowWithProject();
  RunWithoutTransforms(*window);
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->isSortingEnabled());
  QHeaderView* header = table->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(kLine) + 5, header->height() / 2));
  std::vector<int> lines;
  for (int row = 0; row < table->rowCount(); ++row)
    lines.push_back(std::stoi(Cell(table, row, kLine)));
  ASSERT_GT(lines.size(), 2u);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()) ||
              std::is_sorted(lines.rbegin(), lines.rend()));
  // Numbers, not texts: 128 after 20, not before it.
  EXPECT_NE(lines.front(), lines.back());
}

TEST_F(WindowFindings, ADoubleClickShowsTheLineInItsContext) {
  auto window = MakeWindowWithProject();
  RunWithoutTransforms(*window);
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  // The name column sorted: the row shown first is no longer the first
  // finding, and the context must still be that row's.
  table->sortItems(kName, Qt::DescendingOrder);
  const int row = 0;
  const std::string module =
      table->item(row, kModule)->data(Qt::UserRole).toByteArray().toStdString();
  const int line = std::stoi(Cell(table, row, kWorkingLine));
  const std::string name = Cell(table, row, kName);
  const QPoint at = table->visualItemRect(table->item(row, kName)).center();
  // A user's double-click: a first click, then the second that doubles it.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);

  auto* place = window->findChild<QLabel*>(QStringLiteral("FindingPlace"));
  ASSERT_NE(place, nullptr);
  EXPECT_TRUE(place->text().endsWith(
      QString::fromStdString("Clean_Billing/" + module + ", line " + std::to_string(line))))
      << place->text().toStdString();
  auto* context = window->findChild<QPlainTextEdit*>(QStringLiteral("FindingContext"));
  ASSERT_NE(context, nullptr);
  const QStringList shown = context->toPlainText().split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(shown.isEmpty());
  QString marked;
  for (const QString& text : shown) {
    if (text.startsWith('>')) marked = text;
  }
  EXPECT_TRUE(marked.startsWith(QStringLiteral(">%1  ").arg(line, 6))) << marked.toStdString();
  EXPECT_TRUE(marked.contains(QString::fromStdString(name))) << marked.toStdString();
  EXPECT_TRUE(marked.contains(QStringLiteral("'~"))) << marked.toStdString();
  // Five lines on either side, fewer only at the file's ends.
  EXPECT_LE(shown.size(), 11);
  EXPECT_GE(shown.size(), 6);
}

// A removed row is no longer in the working copy: the context shows the
// user's own file around the line where it stood.
TEST_F(WindowFindings, ARemovedRowIsShownInTheUsersFile) {
  auto window = MakeWindowWithProject();
  ClickBox(*window, kRemoveUnused);
  RunWithoutTransforms(*window);
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  int row = 0;
  while (row < table->rowCount() && Cell(table, row, kRow) != "removed") ++row;
  ASSERT_LT(row, table->rowCount());
  EXPECT_EQ(Cell(table, row, kWorkingLine), "");
  const int line = std::stoi(Cell(table, row, kLine));
  auto* findings = dynamic_cast<FindingsDialog*>(table->window());
  ASSERT_NE(findings, nullptr);
  findings->ShowContext(row);
  const QString place = window->findChild<QLabel*>(QStringLiteral("FindingPlace"))->text();
  EXPECT_TRUE(place.endsWith(QStringLiteral(", line %1 (removed from the working copy)").arg(line)))
      << place.toStdString();
  EXPECT_FALSE(place.contains(QStringLiteral("Clean_"))) << place.toStdString();
  QString marked;
  const QString shown =
      window->findChild<QPlainTextEdit*>(QStringLiteral("FindingContext"))->toPlainText();
  for (const QString& text : shown.split('\n')) {
    if (text.startsWith('>')) marked = text;
  }
  EXPECT_TRUE(marked.contains(QString::fromStdString(Cell(table, row, kName))))
      << marked.toStdString();
}

TEST_F(WindowFindings, AnOpenTableFollowsTheNextRun) {
  auto window = MakeWindowWithProject();
  RunWithoutTransforms(*window);
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  const int before = table->rowCount();
  // Only the Dim analysis now: fewer findings, every one a Dim.
  ClickBox(*window, kCheckPrivate);
  ClickBox(*window, kCheckPublic);
  QTest::mouseClick(Widget<QWidget>(*window, "ComDetectUnusedDeclarations"), Qt::LeftButton);
  ASSERT_EQ(table->rowCount(), static_cast<int>(window->Model().findings.size()));
  EXPECT_LT(table->rowCount(), before);
  for (int row = 0; row < table->rowCount(); ++row) EXPECT_EQ(Cell(table, row, kKind), "Dim");
}

// Names in the project's code page: 0x80 is the euro sign in Windows-1252
// (a control character in Latin-1), 0xE7 a c with cedilla in both.
TEST_F(WindowFindings, NamesAreReadAsWindows1252) {
  auto window = MakeWindow();
  window->Model().findings = {{"modPre\xE7o.bas", 3, "cost\x80", "Dim", "unused", false},
                              {"modTax.bas", 4, "pre\xC3\xA7o", "Dim", "unused", false}};
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(Cell(table, 0, kModule), "modPre\xC3\xA7o.bas");
  EXPECT_EQ(Cell(table, 0, kName), "cost\xE2\x82\xAC");
  // Valid UTF-8 stays as it is.
  EXPECT_EQ(Cell(table, 1, kName), "pre\xC3\xA7o");
}

// The table as a user works through it: a count of its rows, a filter that
// narrows them, and Enter on a row, as a double-click, shows its code
// without closing the window.
TEST_F(WindowFindings, AFilterNarrowsTheCountedRowsAndEnterShowsTheCode) {
  auto window = MakeWindowWithProject();
  RunWithoutTransforms(*window);
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  const int all = table->rowCount();
  auto* count = window->findChild<QLabel*>(QStringLiteral("FindingsCount"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(), QStringLiteral("%1 findings").arg(all));
  auto* filter = window->findChild<QLineEdit*>(QStringLiteral("FindingsFilter"));
  ASSERT_NE(filter, nullptr);
  QTest::keyClicks(filter, QStringLiteral("MDISCOUNT"));
  std::vector<int> shown;
  for (int row = 0; row < all; ++row) {
    if (!table->isRowHidden(row)) shown.push_back(row);
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Cell(table, shown[0], kName), "mDiscount");
  EXPECT_EQ(count->text(), QStringLiteral("1 of %1 findings").arg(all));

  table->setFocus(Qt::OtherFocusReason);
  table->setCurrentCell(shown[0], kName);
  QTest::keyClick(table, Qt::Key_Return);
  const QString place = window->findChild<QLabel*>(QStringLiteral("FindingPlace"))->text();
  EXPECT_TRUE(place.endsWith(QStringLiteral("CInvoiceLine.cls, line %1").arg(
                  QString::fromStdString(Cell(table, shown[0], kWorkingLine)))))
      << place.toStdString();
  EXPECT_TRUE(table->window()->isVisible());
  filter->clear();
  EXPECT_EQ(count->text(), QStringLiteral("%1 findings").arg(all));
}

TEST_F(WindowFindings, TheNameColumnShowsWholeNames) {
  auto window = MakeWindow();
  const std::string name = "CalculateTheQuarterlyTaxReturnForEveryCustomerOfTheNorthernRegion";
  window->Model().findings = {{"modTax.bas", 4, name, "Public", "unused", false}};
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  EXPECT_GE(table->columnWidth(kName),
            table->fontMetrics().horizontalAdvance(QString::fromStdString(name)));
}

// As many findings as a large project gives: the window opens with twenty
// of them in view, every column whole, and the code of one below them.
TEST_F(WindowFindings, OpensShowingTwentyRowsWithEveryColumnWhole) {
  auto window = MakeWindow();
  for (int i = 0; i < 60; ++i) {
    window->Model().findings.push_back({"modStatements.bas", 100 + i,
                                        "sLine" + std::to_string(i), "Private", "unused",
                                        false, 100 + i, 9, 100 + i, -1, kNoUseInModule});
  }
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  const int rowHeight = table->verticalHeader()->defaultSectionSize();
  EXPECT_LE(rowHeight, table->fontMetrics().height() + 8);
  EXPECT_GE(table->viewport()->height(), 20 * rowHeight)
      << "viewport " << table->viewport()->height() << ", rows of " << rowHeight;
  EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0)
      << "a column is cut: the window is " << table->window()->width() << " wide on a screen of "
      << table->screen()->availableGeometry().width();
  auto* context = window->findChild<QPlainTextEdit*>(QStringLiteral("FindingContext"));
  ASSERT_NE(context, nullptr);
  EXPECT_GE(context->viewport()->height(), 5 * context->fontMetrics().lineSpacing())
      << "on a screen of " << table->screen()->availableGeometry().height();
}

// Left where the user wants it, it opens there at the next start.
TEST_F(WindowFindings, ItsSizeAndPlaceAreKeptBesideTheOptions) {
  auto window = MakeWindow();
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  QWidget* dialog = table->window();
  const QRect wanted(40, 50, 700, 520);
  dialog->setGeometry(wanted);
  QCoreApplication::processEvents();
  const QRect left = dialog->geometry();
  window->close();
  const std::string stored = testing::ReadFile(ProgramFolder() + "/WindowPlaces.txt");
  EXPECT_EQ(stored, "Findings=" + std::to_string(left.x()) + "," + std::to_string(left.y()) +
                        "," + std::to_string(left.width()) + "," +
                        std::to_string(left.height()) + "\r\n");

  auto again = MakeWindow();
  QTableWidget* reopened = OpenFindings(*again);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->window()->geometry(), left);
}

// The code below the table is the selected row's, as the user moves with
// the mouse or the keys; a row the filter hides takes its code with it.
TEST_F(WindowFindings, TheCodeFollowsTheSelectedRowAndGoesWithAHiddenOne) {
  auto window = MakeWindowWithProject();
  RunWithoutTransforms(*window);
  QTableWidget* table = OpenFindings(*window);
  ASSERT_NE(table, nullptr);
  ASSERT_GT(table->rowCount(), 2);
  auto* place = window->findChild<QLabel*>(QStringLiteral("FindingPlace"));
  auto* context = window->findChild<QPlainTextEdit*>(QStringLiteral("FindingContext"));
  EXPECT_TRUE(context->toPlainText().isEmpty());
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualItemRect(table->item(0, kName)).center());
  EXPECT_TRUE(context->toPlainText().contains(QString::fromStdString(Cell(table, 0, kName))));
  table->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(table, Qt::Key_Down);
  ASSERT_EQ(table->currentRow(), 1);
  const std::string name = Cell(table, 1, kName);
  EXPECT_TRUE(place->text().endsWith(QStringLiteral(", line %1").arg(
      QString::fromStdString(Cell(table, 1, kWorkingLine)))))
      << place->text().toStdString();
  QString marked;
  for (const QString& text : context->toPlainText().split('\n')) {
    if (text.startsWith('>')) marked = text;
  }
  EXPECT_TRUE(marked.contains(QString::fromStdString(name))) << marked.toStdString();

  auto* filter = window->findChild<QLineEdit*>(QStringLiteral("FindingsFilter"));
  QTest::keyClicks(filter, QStringLiteral("no row holds this"));
  EXPECT_TRUE(place->text().isEmpty());
  EXPECT_TRUE(context->toPlainText().isEmpty());
}

TEST(WindowPlacesFile, ReadsWholePlacesAndPassesOverTheRest) {
  const WindowPlaces places = ParseWindowPlaces(
      "\xEF\xBB\xBF" "Findings=-1200,40,900,760\r\nReview=10,20,0,300\r\nOther=1,2,3\r\n"
      "Broken=a,b,c,d\nLater=5,6,700,500,\n=1,2,3,4\n");
  EXPECT_EQ(places, (WindowPlaces{{"Findings", {-1200, 40, 900, 760}}}));
  EXPECT_EQ(WindowPlacesText(places), "Findings=-1200,40,900,760\r\n");
  EXPECT_EQ(ParseWindowPlaces(WindowPlacesText(places)), places);
}

// Beside the window, never over it while the screen has room on a side.
TEST(FindingsPlace, BesideTheWindowWhereTheScreenHasRoom) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize size(640, 480);
  struct Case {
    QRect window;
    QPoint place;
  };
  const Case cases[] = {
      {QRect(600, 300, 580, 360), QPoint(1188, 300)},  // room on the right
      {QRect(1300, 300, 580, 360), QPoint(652, 300)},  // only on the left
      {QRect(100, 900, 580, 360), QPoint(688, 600)},   // kept on the screen's height
      {QRect(460, 0, 1000, 360), QPoint(1280, 0)},     // no side has room: the roomier edge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BesidePlace(c.window, size, screen), c.place)
        << c.window.x() << "," << c.window.y();
  }
}

}  // namespace
}  // namespace tallowmere
