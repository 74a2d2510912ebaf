// The Options menu's rules of what counts as a use: "Ignore a Procedure's
// Own Uses" and the keep list. Both are the model's, kept in a file of their
// own beside the options file; a keep list is checked when chosen, at the
// next start and before each run, with the command line's reader.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "core/stage_api/stage_events.h"
#include "core/transform/code_formatter.h"
#include "support/temp_folder.h"
#include "window/window_fixture.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

class WindowUseRules : public WindowFixture {
 protected:
  std::string RulesFile() const { return ProgramFolder() + "/UseRules.txt"; }
  std::string KeepFile() const { return ProgramFolder() + "/keep.txt"; }

  static QAction* IgnoreItem(MainWindow& window) {
    return Widget<QAction>(window, "mnuOptionsIgnoreSelfUses");
  }
  static QAction* KeepItem(MainWindow& window) {
    return Widget<QAction>(window, "mnuOptionsKeepList");
  }
  static QAction* NoKeepItem(MainWindow& window) {
    return Widget<QAction>(window, "mnuOptionsNoKeepList");
  }

  // The example, copied afresh under its own name, opened in a new window.
  std::unique_ptr<MainWindow> WindowWithCopy(const char* copy) {
    chosen = CopyExample(copy);
    auto window = MakeWindow();
    window->OpenProjectFile(*chosen);
    EXPECT_EQ(window->Model().ListModules().Count(), 5);
    return window;
  }

  // Runs the analyses alone over the whole example, and gives the verdict
  // on frmInvoice's LinesAsText, a Function that only its own body names;
  // empty when there is none.
  std::string LinesAsTextVerdict(MainWindow& window) {
    for (auto [box, wanted] : {std::pair{kEntireProject, 1}, std::pair{kFormatCode, 0},
                               std::pair{kErrorHandlers, 0}}) {
      if (window.Model().Check(box) != wanted) ClickBox(window, box);
      EXPECT_EQ(window.Model().Check(box), wanted) << box;
    }
    window.RunCommand(false);
    const auto& findings = window.Model().findings;
    const auto found = std::find_if(findings.begin(), findings.end(), [](const Finding& f) {
      return f.module == "frmInvoice.frm" && f.name == "LinesAsText";
    });
    return found == findings.end() ? std::string() : found->verdict;
  }
};

TEST_F(WindowUseRules, NeitherOptionLeavesNoFile) {
  auto window = MakeWindow();
  EXPECT_FALSE(IgnoreItem(*window)->isChecked());
  EXPECT_FALSE(KeepItem(*window)->isChecked());
  EXPECT_TRUE(KeepItem(*window)->isEnabled());
  EXPECT_FALSE(NoKeepItem(*window)->isEnabled());
  window->close();
  EXPECT_TRUE(fs::exists(UserDataFile()));
  EXPECT_FALSE(fs::exists(RulesFile()));
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowUseRules, TheChoicesAreKeptBesideTheOptions) {
  testing::WriteFile(KeepFile(), "# called through CallByName\nfrmInvoice.LinesAsText\n");
  auto window = MakeWindow();
  IgnoreItem(*window)->trigger();
  EXPECT_TRUE(window->Model().ignoreSelfUses);
  EXPECT_TRUE(IgnoreItem(*window)->isChecked());
  window->KeepListFileCommand(KeepFile());
  EXPECT_TRUE(KeepItem(*window)->isChecked());
  EXPECT_TRUE(NoKeepItem(*window)->isEnabled());
  window->close();
  EXPECT_EQ(testing::ReadFile(RulesFile()), "IgnoreSelfUses=1\r\nKeepList=" + KeepFile() + "\r\n");
  EXPECT_EQ(fs::file_size(UserDataFile()), 10u * 128u) << "the options file keeps its records";

  auto again = MakeWindow();
  EXPECT_TRUE(again->Model().ignoreSelfUses);
  EXPECT_EQ(again->Model().keepListPath, KeepFile());
  EXPECT_TRUE(again->Model().keepList.Holds("frmInvoice.frm", "LinesAsText"));
  EXPECT_TRUE(IgnoreItem(*again)->isChecked());
  EXPECT_TRUE(KeepItem(*again)->isChecked());

  // Both taken back: the file stays and says so.
  IgnoreItem(*again)->trigger();
  NoKeepItem(*again)->trigger();
  EXPECT_FALSE(again->Model().ignoreSelfUses);
  EXPECT_TRUE(again->Model().keepListPath.empty());
  EXPECT_TRUE(again->Model().keepList.Empty());
  EXPECT_FALSE(KeepItem(*again)->isChecked());
  EXPECT_FALSE(NoKeepItem(*again)->isEnabled());
  again->close();
  EXPECT_EQ(testing::ReadFile(RulesFile()), "IgnoreSelfUses=0\r\nKeepList=\r\n");
  EXPECT_TRUE(messages.empty());
}

// Refused with the command line's message; the list chosen before stays.
TEST_F(WindowUseRules, AKeepListWithALineThatIsNoNameIsRefusedWhenChosen) {
  testing::WriteFile(KeepFile(), "mSpare\n");
  const std::string bad = ProgramFolder() + "/bad.txt";
  testing::WriteFile(bad, "mSpare\nthe reports\n");
  auto window = MakeWindow();
  window->KeepListFileCommand(KeepFile());
  window->KeepListFileCommand(bad);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, MessageIcon::kCritical);
  EXPECT_NE(messages[0].text.find(bad + ": line 2: \"the reports\" is not a name"),
            std::string::npos)
      << messages[0].text;
  EXPECT_NE(messages[0].text.find("The keep list stays as it was."), std::string::npos);
  EXPECT_EQ(window->Model().keepListPath, KeepFile());
  EXPECT_TRUE(window->Model().keepList.Holds("modApi.bas", "mSpare"));

  window->KeepListFileCommand(ProgramFolder() + "/none.txt");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[1].text.find("cannot read " + ProgramFolder() + "/none.txt: "),
            std::string::npos)
      << messages[1].text;
  EXPECT_EQ(window->Model().keepListPath, KeepFile());
}

// Both options reach the run: the Function that only names itself is found
// once its own uses are left out, and kept once the keep list names it.
TEST_F(WindowUseRules, TheRunFollowsTheChoices) {
  testing::WriteFile(KeepFile(), "frmInvoice.LinesAsText\n");
  {
    auto window = WindowWithCopy("counted");
    EXPECT_EQ(LinesAsTextVerdict(*window), "");
  }
  {
    auto window = WindowWithCopy("ignored");
    window->IgnoreSelfUsesCommand(true);
    EXPECT_EQ(LinesAsTextVerdict(*window), "unused");
  }
  {
    auto window = WindowWithCopy("kept");
    window->IgnoreSelfUsesCommand(true);
    window->KeepListFileCommand(KeepFile());
    EXPECT_EQ(LinesAsTextVerdict(*window), "kept");
  }
  EXPECT_TRUE(messages.empty());
}

// The list is read again before each run: an edit counts, and one that
// broke it stops the run before it writes anything.
TEST_F(WindowUseRules, TheKeepListIsReadAgainBeforeEachRun) {
  testing::WriteFile(KeepFile(), "# nothing yet\n");
  auto window = MakeWindowWithProject();
  window->IgnoreSelfUsesCommand(true);
  window->KeepListFileCommand(KeepFile());
  testing::WriteFile(KeepFile(), "LinesAsText\n");
  EXPECT_EQ(LinesAsTextVerdict(*window), "kept");

  testing::WriteFile(KeepFile(), "LinesAsText\nfrmInvoice.\n");
  window->Model().findings.clear();
  window->RunCommand(false);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find(KeepFile() + ": line 2: \"frmInvoice.\" is not a name"),
            std::string::npos)
      << messages[0].text;
  EXPECT_NE(messages[0].text.find("Nothing was run"), std::string::npos);
  EXPECT_TRUE(window->Model().findings.empty());
  EXPECT_EQ(window->Model().keepListPath, KeepFile());
}

// A stored keep list that has gone by the next start is said at once, and
// stays chosen (not lost unseen): runs are refused until it is back or
// another is chosen.
TEST_F(WindowUseRules, AStoredKeepListThatHasGoneIsSaidAtTheNextStart) {
  testing::WriteFile(KeepFile(), "LinesAsText\n");
  {
    auto window = MakeWindow();
    window->KeepListFileCommand(KeepFile());
    window->close();
  }
  fs::remove(KeepFile());
  auto window = MakeWindowWithProject();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, MessageIcon::kCritical);
  EXPECT_NE(messages[0].text.find("cannot read " + KeepFile() + ": "), std::string::npos)
      << messages[0].text;
  EXPECT_NE(messages[0].text.find("stays chosen"), std::string::npos) << messages[0].text;
  EXPECT_EQ(window->Model().keepListPath, KeepFile());
  EXPECT_TRUE(KeepItem(*window)->isChecked());

  window->RunCommand(false);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[1].text.find("Nothing was run"), std::string::npos) << messages[1].text;
  EXPECT_TRUE(window->Model().findings.empty());

  // Back again: the run goes.
  testing::WriteFile(KeepFile(), "LinesAsText\n");
  window->IgnoreSelfUsesCommand(true);
  EXPECT_EQ(LinesAsTextVerdict(*window), "kept");
  EXPECT_EQ(messages.size(), 2u);
  window->close();
  EXPECT_EQ(testing::ReadFile(RulesFile()), "IgnoreSelfUses=1\r\nKeepList=" + KeepFile() + "\r\n");
}

// A module the project lists but that is missing shows greyed in the list
// and says so; the run passes over it, and its Public analysis judges
// nothing until "Ignore Missing Modules" is chosen, which is kept beside
// the options like the other rules.
TEST_F(WindowUseRules, AMissingModuleIsShownAndIgnoredOnlyWhenChosen) {
  chosen = CopyExample("missing");
  fs::remove(fs::path(*chosen).parent_path().parent_path() / "Shared" / "Tools.bas");
  auto window = MakeWindow();
  window->OpenProjectFile(*chosen);
  auto* list = Widget<QListWidget>(*window, "ListModules");
  const auto tools = list->findItems(QStringLiteral("Tools.bas  (missing)"), Qt::MatchExactly);
  ASSERT_EQ(tools.size(), 1);
  EXPECT_NE(tools[0]->foreground(), list->item(0)->foreground());
  const auto notJudged = [&] {
    return std::count_if(messages.begin(), messages.end(), [](const auto& m) {
      return m.text.starts_with("Public declarations were not judged: Tools.bas is missing");
    });
  };
  if (window->Model().Check(kEntireProject) != 1) ClickBox(*window, kEntireProject);
  window->RunCommand(false);
  EXPECT_EQ(notJudged(), 1);
  EXPECT_TRUE(window->Model().Errors().empty());

  auto* ignore = Widget<QAction>(*window, "mnuOptionsIgnoreMissing");
  ignore->trigger();
  EXPECT_TRUE(ignore->isChecked());
  window->RunCommand(false);
  EXPECT_EQ(notJudged(), 1);
  EXPECT_TRUE(window->Model().Errors().empty());
  EXPECT_NE(window->Model().LabelText(kLabPublic), "");
  window->close();
  EXPECT_EQ(testing::ReadFile(RulesFile()), "IgnoreSelfUses=0\r\nKeepList=\r\nIgnoreMissing=1\r\n");
  EXPECT_TRUE(MakeWindow()->Model().ignoreMissing);
}

// The code layout is chosen in the Options menu, kept in the same file, and
// reaches the run's formatting.
TEST_F(WindowUseRules, TheLayoutIsChosenKeptAndFollowed) {
  auto window = WindowWithCopy("structured");
  auto* classic = Widget<QAction>(*window, "mnuLayout_classic");
  auto* structured = Widget<QAction>(*window, "mnuLayout_structured");
  EXPECT_TRUE(classic->isChecked());
  structured->trigger();
  EXPECT_EQ(window->Model().layout, CodeLayout::kStructured);
  EXPECT_TRUE(structured->isChecked());
  EXPECT_FALSE(classic->isChecked());
  for (auto [box, wanted] : {std::pair{kEntireProject, 1}, std::pair{kFormatCode, 1}}) {
    if (window->Model().Check(box) != wanted) ClickBox(*window, box);
  }
  window->RunCommand(false);
  const std::string tax =
      testing::ReadFile(fs::path(*chosen).parent_path() / "Clean_Billing" / "modTax.bas");
  NoEvents events;
  EXPECT_EQ(FormatText(tax, CodeLayout::kStructured, events), tax);
  EXPECT_NE(FormatText(tax), tax) << "the classic layout differs";
  window->close();
  EXPECT_EQ(testing::ReadFile(RulesFile()), "IgnoreSelfUses=0\r\nKeepList=\r\nLayout=structured\r\n");
  auto again = MakeWindow();
  EXPECT_EQ(again->Model().layout, CodeLayout::kStructured);
  EXPECT_TRUE(Widget<QAction>(*again, "mnuLayout_structured")->isChecked());
}

}  // namespace
}  // namespace tallowmere
