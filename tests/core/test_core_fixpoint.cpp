// Cleaning until stable: code that only dead code used goes in later rounds,
// in mark and in remove mode, and a stable working copy stays as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "core/run/cleaning_run.h"
#include "core/run/fixpoint.h"
#include "core/run/open_project.h"
#include "core/run/shown_counts.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::ReadFile;

struct Options {
  bool remove = false;
  bool format = true;
  bool errorHandlers = true;
};

// A copy of a project in a folder of its own, opened with the options of a
// whole-project run.
class OpenedCopy {
 public:
  OpenedCopy(const std::string& source, const std::string& projectFile, const Options& options) {
    testing::CopySourceTree(source, temp_.Path());
    w.ApplyFirstStartDefaults();
    OpenProject(w, temp_ / projectFile);
    EXPECT_TRUE(w.Errors().empty());
    w.SetCheck(kEntireProject, 1);
    w.SetCheck(options.remove ? kRemoveUnused : kMarkAsComment, 1);
    w.SetCheck(kFormatCode, options.format ? 1 : 0);
    w.SetCheck(kErrorHandlers, options.errorHandlers ? 1 : 0);
  }

  std::string Working(const std::string& module) const { return ReadFile(w.WorkingPath(module)); }
  std::map<std::string, std::string> WorkingFolder() const {
    return testing::FolderFiles(w.WorkingFolder());
  }
  std::string Folder() const { return temp_.Path(); }

  SilentFrontEnd view;
  FrmTallowmere w{view};

 private:
  testing::TempFolder temp_;
};

std::string OrdersFixture() { return std::string(TALLOWMERE_FIXTURES_DIR) + "/fixpoint/Orders"; }

std::vector<std::int32_t> UnusedPrivates(const std::vector<RunCounts>& rounds) {
  std::vector<std::int32_t> unused;
  for (const auto& round : rounds) unused.push_back(*round.values[kLabUnusedPrivate]);
  return unused;
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class DeadCaller : public ::testing::TestWithParam<bool> {};

// ArchiveOrders has no caller; WriteArchive's only caller is ArchiveOrders.
TEST_P(DeadCaller, TheCallerGoesInTheFirstRoundItsCalleeInTheSecond) {
  const bool remove = GetParam();
  OpenedCopy copy(OrdersFixture(), "Orders.vbp", {.remove = remove});
  const auto rounds = RunUntilStable(copy.w);
  EXPECT_TRUE(copy.w.Errors().empty());
  EXPECT_EQ(UnusedPrivates(rounds), (std::vector<std::int32_t>{1, 1, 0}));

  ASSERT_EQ(copy.w.findings.size(), 2u);
  EXPECT_EQ(copy.w.findings[0].name, "ArchiveOrders");
  EXPECT_EQ(copy.w.findings[1].name, "WriteArchive");
  for (const Finding& finding : copy.w.findings) {
    EXPECT_EQ(finding.module, "modOrders.bas");
    EXPECT_EQ(finding.kind, "Private");
    EXPECT_EQ(finding.verdict, "unused");
    EXPECT_EQ(finding.removed, remove);
  }
  // The labels: the first round's declarations, the unused of all rounds.
  EXPECT_EQ(copy.w.LabelText(kLabPrivate), "6");
  EXPECT_EQ(copy.w.LabelText(kLabUnusedPrivate), "2");
  EXPECT_EQ(copy.w.LabelText(kLabUnusedDim), "0");

  const std::string module = copy.Working("modOrders.bas");
  if (remove) {
    EXPECT_EQ(module.find("ArchiveOrders()"), std::string::npos) << module;
    EXPECT_EQ(module.find("WriteArchive"), std::string::npos) << module;
  } else {
    // Each heading marked once, and no row marked twice.
    EXPECT_EQ(Occurrences(module, "'~~Unused~~ |Private Sub ArchiveOrders()\r\n"), 1);
    EXPECT_EQ(Occurrences(module, "'~~Unused~~ |Private Sub WriteArchive("), 1);
    EXPECT_EQ(Occurrences(module, "|'~~"), 0) << module;
  }
  // Handlers go into the live procedures only, once each.
  EXPECT_EQ(Occurrences(module, "On Error GoTo AddOrder_Error"), 1);
  EXPECT_EQ(Occurrences(module, "On Error GoTo OpenOrderTotal_Error"), 1);
  EXPECT_EQ(Occurrences(module, "WriteArchive_Error"), 0);
  EXPECT_EQ(Occurrences(copy.Working("frmOrders.frm"), "On Error GoTo cmdAdd_Click_Error"), 1);
}

// Once stable, another fixpoint finds nothing in its first round: marks are
// comments, never declarations again. Without the formatter and the error
// handlers (which re-indent and add lines of their own in every run) it
// leaves every byte as it was.
TEST_P(DeadCaller, AStableCopyStaysAsItIs) {
  for (bool transforms : {true, false}) {
    OpenedCopy copy(OrdersFixture(), "Orders.vbp",
                    {.remove = GetParam(), .format = transforms, .errorHandlers = transforms});
    RunUntilStable(copy.w);
    const auto stable = copy.WorkingFolder();
    const auto again = RunUntilStable(copy.w);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Unused(), 0);
    EXPECT_TRUE(copy.w.findings.empty());
    if (!transforms) {
      EXPECT_EQ(copy.WorkingFolder(), stable);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, DeadCaller, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Remove" : "Mark"; });

// A module whose Step1 nothing calls, Step1 the only caller of Step2, and so
// on: each round finds one more step.
std::string ChainModule(int steps) {
  std::string text = "Attribute VB_Name = \"modChain\"\r\nOption Explicit\r\n\r\n";
  for (int i = 1; i <= steps; ++i) {
    text += "Private Sub Step" + std::to_string(i) + "()\r\n";
    if (i < steps) text += "    Step" + std::to_string(i + 1) + "\r\n";
    text += "End Sub\r\n\r\n";
  }
  return text;
}

TEST(Fixpoint, StopsAfterTenRounds) {
  testing::TempFolder source;
  testing::WriteFile(source / "Chain/Chain.vbp",
                     testing::Crlf("Type=Exe\nModule=modChain; modChain.bas\nName=\"Chain\"\n"));
  testing::WriteFile(source / "Chain/modChain.bas", ChainModule(12));
  OpenedCopy copy(source / "Chain", "Chain.vbp", {.format = false, .errorHandlers = false});
  const auto rounds = RunUntilStable(copy.w);
  ASSERT_EQ(rounds.size(), static_cast<std::size_t>(kMaxRounds));
  EXPECT_EQ(UnusedPrivates(rounds), std::vector<std::int32_t>(10, 1));
  const std::string module = copy.Working("modChain.bas");
  EXPECT_NE(module.find("'~~Unused~~ |Private Sub Step10()"), std::string::npos);
  EXPECT_NE(module.find("\r\nPrivate Sub Step11()"), std::string::npos);
  EXPECT_NE(module.find("\r\nPrivate Sub Step12()"), std::string::npos);
}

// Declarations public or private by default feed the rounds as well: Go,
// a bare Sub nothing calls, goes first, with its callee Fetch made Private;
// then Fetch as a Private Sub; then LIMIT, a bare Const only Fetch used.
TEST(Fixpoint, SeesThroughDeclarationsWithoutAScopeWord) {
  testing::TempFolder source;
  testing::WriteFile(source / "Chain/Chain.vbp",
                     testing::Crlf("Type=Exe\nModule=modChain; modChain.bas\nName=\"Chain\"\n"));
  testing::WriteFile(source / "Chain/modChain.bas",
                     testing::Crlf("Attribute VB_Name = \"modChain\"\nConst LIMIT& = 10\n"
                                   "Sub Go()\n\tFetch\nEnd Sub\n"
                                   "Sub Fetch()\n\tDebug.Print LIMIT\nEnd Sub\n"));
  OpenedCopy copy(source / "Chain", "Chain.vbp", {.format = false, .errorHandlers = false});
  const auto rounds = RunUntilStable(copy.w);
  EXPECT_TRUE(copy.w.Errors().empty());
  EXPECT_EQ(UnusedPrivates(rounds), (std::vector<std::int32_t>{0, 1, 1, 0}));
  ASSERT_FALSE(rounds.empty());
  EXPECT_EQ(*rounds[0].values[kLabUnusedPublic], 1);
  EXPECT_EQ(copy.Working("modChain.bas"),
            testing::Crlf("Attribute VB_Name = \"modChain\"\n'~~Unused~~ |Const LIMIT& = 10\n"
                          "'~~Unused~~ |Sub Go()\n'~~~~~~~~~~ |\tFetch\n'~~~~~~~~~~ |End Sub\n"
                          "'~~Unused~~ |Private Sub Fetch()\n"
                          "'~~~~~~~~~~ |\tDebug.Print LIMIT\n'~~~~~~~~~~ |End Sub\n"));
}

// A stop asked for in the second round ends that round after its stage; no
// further round follows, nor the error handlers, which belong after the last.
TEST(Fixpoint, AStopEndsTheRoundsAndSkipsTheErrorHandlers) {
  class StopInSecondRound : public SilentFrontEnd {
   public:
    explicit StopInSecondRound(FrmTallowmere& w) : w_(w) {}
    void ModelChanged(Change what) override {
      if (what != Change::kStatus) return;
      const std::string& status = w_.StatusText();
      if (!status.starts_with("Searching Private") || status.ends_with(" Done.")) return;
      if (++seen_ == 2) w_.RequestStop();
    }

   private:
    FrmTallowmere& w_;
    int seen_ = 0;
  };
  testing::TempFolder source;
  testing::WriteFile(source / "Chain/Chain.vbp",
                     testing::Crlf("Type=Exe\nModule=modChain; modChain.bas\nName=\"Chain\"\n"));
  testing::WriteFile(source / "Chain/modChain.bas", ChainModule(12));
  OpenedCopy copy(source / "Chain", "Chain.vbp", {.format = false});
  StopInSecondRound stopper(copy.w);
  copy.w.SetView(stopper);
  const auto rounds = RunUntilStable(copy.w);
  EXPECT_EQ(rounds.size(), 2u);
  EXPECT_TRUE(copy.w.LastRunStopped());
  EXPECT_EQ(copy.w.StatusText(), "Stopped.");
  EXPECT_EQ(copy.w.LabelText(kLabUnusedPrivate), "2");
  EXPECT_EQ(copy.Working("modChain.bas").find("On Error"), std::string::npos);
}

// On the example, whose dead code has no dead callees, the fixpoint writes
// what one run writes, error handlers and all.
TEST(Fixpoint, WithoutDeadCalleesItWritesWhatOneRunWrites) {
  const std::string examples = std::string(TALLOWMERE_SOURCE_DIR) + "/examples";
  for (bool remove : {false, true}) {
    OpenedCopy once(examples, "Billing/Billing.vbp", {.remove = remove});
    OpenedCopy stable(examples, "Billing/Billing.vbp", {.remove = remove});
    ComDetectUnusedDeclarations_Click(once.w);
    const auto rounds = RunUntilStable(stable.w);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[1].Unused(), 0);
    EXPECT_EQ(rounds[0], ShownCounts(once.w));
    EXPECT_EQ(stable.WorkingFolder(), once.WorkingFolder());
    EXPECT_EQ(stable.w.findings.size(), once.w.findings.size());
    // CInvoiceLine's Quantity raises for its callers: the handlers' pass
    // after the last round tells of it once.
    EXPECT_EQ(std::count_if(stable.w.findings.begin(), stable.w.findings.end(),
                            [](const Finding& f) { return f.NoHandler(); }),
              1);
  }
}

// A count whose analysis did not run stays empty in every round and in the
// labels; with no analysis at all the first round is the last.
TEST(Fixpoint, AnalysesThatDoNotRunHaveNoCounts) {
  OpenedCopy copy(OrdersFixture(), "Orders.vbp", {});
  copy.w.SetCheck(kCheckDim, 0);
  copy.w.SetCheck(kCheckPublic, 0);
  auto rounds = RunUntilStable(copy.w);
  ASSERT_EQ(rounds.size(), 3u);
  for (const auto& round : rounds) {
    EXPECT_FALSE(round.values[kLabDim].has_value());
    EXPECT_FALSE(round.values[kLabUnusedPublic].has_value());
  }
  EXPECT_EQ(copy.w.LabelText(kLabDim), "");
  EXPECT_EQ(copy.w.LabelText(kLabUnusedPrivate), "2");
  copy.w.SetCheck(kCheckPrivate, 0);
  rounds = RunUntilStable(copy.w);
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_EQ(rounds[0], RunCounts{});
}

}  // namespace
}  // namespace tallowmere
