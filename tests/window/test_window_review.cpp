// The Review window under Options: the modules the run changed, a module's
// changes coloured beside its findings, and taking back, each after a
// confirmation naming the files, undone on request.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "window/window_fixture.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

// Column indices of the ReviewLines table. The tests expect a "-" row to have an empty
// kWorkingLine cell and a "+" row an empty kUserLine cell.
enum Column { kUserLine, kWorkingLine, kSign, kText, kFinding };

class WindowReview : public WindowFixture {
 protected:
  // The example opened and cleaned whole; the Review window open on it.
  std::unique_ptr<MainWindow> Reviewed() {
    // The box is clicked only when it is not already 1, so the run covers the whole example
    // whatever the stored options left checked.
    auto window = MakeWindowWithProject();
    if (window->Model().Check(kEntireProject) != 1) ClickBox(*window, kEntireProject);
    window->RunCommand(false);
    // The Review window is opened only after the run, so its list holds what that run changed.
    Widget<QAction>(*window, "mnuOptionsReview")->trigger();
    return window;
  }
  // Resolves a name against the folder of the chosen project file. For example,
  // "Clean_Billing/modTax.bas" gives the working copy, and "modTax.bas" gives the user's own file.
  std::string Billing(const std::string& name) const {
    return (fs::path(*chosen).parent_path() / name).string();
  }
  // Each confirmation text, in order, so a test can check that a question named the files it would
  // write.
  std::vector<std::string> asked;
  // What every confirmation answers. A test sets it to false to refuse the next question.
  bool answer = true;
  void SetUp() override {
    WindowFixture::SetUp();
    // Installed after the base SetUp so that this hook, not the fixture's, answers the window's
    // confirmations.
    confirm = [this](const std::string& text) {
      asked.push_back(text);
      return answer;
    };
  }
};

TEST_F(WindowReview, ListsTheChangedModulesAndColoursTheChangesBesideTheirFindings) {
  auto window = Reviewed();
  auto* modules = window->findChild<QListWidget*>(QStringLiteral("ReviewModules"));
  ASSERT_NE(modules, nullptr);
  // Five changed modules, each listed by its name and a "   +" suffix. A module outside the
  // project folder is listed by its path relative to it.
  ASSERT_EQ(modules->count(), 5);
  EXPECT_TRUE(modules->findItems(QStringLiteral("modTax.bas   +"), Qt::MatchStartsWith).size() ==
              1);
  EXPECT_TRUE(modules->findItems(QStringLiteral("../Shared/Tools.bas   +"), Qt::MatchStartsWith)
                  .size() == 1);
  // Selecting a module fills ReviewLines with that module's changes.
  modules->setCurrentItem(
      modules->findItems(QStringLiteral("modTax.bas"), Qt::MatchStartsWith).front());
  auto* lines = window->findChild<QTableWidget*>(QStringLiteral("ReviewLines"));
  ASSERT_NE(lines, nullptr);
  // The counters show that the table holds both removed and added lines, and that the OLD_RATE
  // finding sits on exactly one row.
  int removed = 0, added = 0, noted = 0;
  for (int row = 0; row < lines->rowCount(); ++row) {
    const QString sign = lines->item(row, kSign)->text();
    if (sign == "-") {
      ++removed;
      EXPECT_EQ(lines->item(row, kWorkingLine)->text(), "");
      EXPECT_EQ(lines->item(row, kText)->background().color(), QColor(255, 221, 221));
    } else if (sign == "+") {
      ++added;
      EXPECT_EQ(lines->item(row, kUserLine)->text(), "");
      EXPECT_EQ(lines->item(row, kText)->background().color(), QColor(221, 255, 221));
    }
    // Only the line that now carries the unused mark is expected to have a finding beside it.
    if (lines->item(row, kText)->text().contains("~~Unused~~ |Private Const OLD_RATE")) {
      EXPECT_EQ(lines->item(row, kFinding)->text(),
                "unused Private OLD_RATE: no use found in its module");
      ++noted;
    }
  }
  EXPECT_GT(removed, 0);
  EXPECT_GT(added, 0);
  EXPECT_EQ(noted, 1);
}

TEST_F(WindowReview, TakesBackAModuleAfterAConfirmationAndUndoesIt) {
  auto window = Reviewed();
  const std::string before = testing::ReadFile(Billing("modTax.bas"));
  auto* modules = window->findChild<QListWidget*>(QStringLiteral("ReviewModules"));
  modules->setCurrentItem(
      modules->findItems(QStringLiteral("modTax.bas"), Qt::MatchStartsWith).front());
  // Refused first: the question is still asked once, but the user's file must stay byte for byte
  // as it was.
  answer = false;
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ReviewTakeBack")),
                    Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find(Billing("modTax.bas")), std::string::npos) << asked[0];
  EXPECT_EQ(testing::ReadFile(Billing("modTax.bas")), before) << "no means nothing written";

  // Accepted: the working copy replaces the user's file, the module leaves the list (5 to 4), and
  // the old text is kept under "Taken back" in the working folder.
  answer = true;
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ReviewTakeBack")),
                    Qt::LeftButton);
  const std::string working = Billing("Clean_Billing/modTax.bas");
  EXPECT_EQ(testing::ReadFile(Billing("modTax.bas")), testing::ReadFile(working));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().text, "Taken back:\r\n" + Billing("modTax.bas"));
  EXPECT_EQ(modules->count(), 4);
  EXPECT_EQ(testing::ReadFile(Billing("Clean_Billing/Taken back/modTax.bas")), before);

  // The undo asks again, naming the same file, and restores the saved text. The list returns to 5,
  // and the button disables, allowing one undo per take-back.
  auto* undo = window->findChild<QPushButton*>(QStringLiteral("ReviewUndo"));
  ASSERT_TRUE(undo->isEnabled());
  QTest::mouseClick(undo, Qt::LeftButton);
  EXPECT_NE(asked.back().find(Billing("modTax.bas")), std::string::npos) << asked.back();
  EXPECT_EQ(testing::ReadFile(Billing("modTax.bas")), before);
  EXPECT_EQ(messages.back().text, "Put back:\r\n" + Billing("modTax.bas"));
  EXPECT_EQ(modules->count(), 5);
  EXPECT_FALSE(undo->isEnabled());
}

TEST_F(WindowReview, AFileChangedSinceTheRunIsNamedAndNothingIsWritten) {
  auto window = Reviewed();
  // The user's file is edited after the run read it, so it no longer matches what the run saw.
  const std::string edited = testing::ReadFile(Billing("modTax.bas")) + "' mine\r\n";
  testing::WriteFile(Billing("modTax.bas"), edited);
  // modBilling.bas is an unedited module. Its unchanged bytes show that the refusal covers every
  // module, not only the edited one.
  const std::string billing = testing::ReadFile(Billing("modBilling.bas"));
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ReviewTakeBackAll")),
                    Qt::LeftButton);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().icon, MessageIcon::kCritical);
  EXPECT_EQ(messages.back().text, "Nothing was taken back:\r\n" + Billing("modTax.bas") +
                                      " has changed since the run read it; it keeps your changes");
  EXPECT_EQ(testing::ReadFile(Billing("modTax.bas")), edited);
  EXPECT_EQ(testing::ReadFile(Billing("modBilling.bas")), billing);
}

}  // namespace
}  // namespace tallowmere
