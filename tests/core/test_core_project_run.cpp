// The run of one project as a function of plain values: opened and cleaned
// with options, a context and an events object of its own, no window model
// anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/project_run/project.h"
#include "core/project_run/run_context.h"
#include "core/project_run/run_events.h"
#include "core/project_run/run_options.h"
#include "core/project_run/run_result.h"
#include "core/run/clean_project.h"
#include "core/run/fixpoint.h"
#include "core/run/open_project.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::ReadFile;
using testing::WriteFile;

// Keeps what a run tells, as a log of lines.
class EventLog : public RunEvents {
 public:
  void OnRunBegins() override { log.push_back("begins"); }
  void OnModuleBegins(int row) override { log.push_back("module " + std::to_string(row)); }
  void OnModulesWalked() override { log.push_back("walked"); }
  void OnRunEnds() override { log.push_back("ends"); }
  void ShowStatus(std::string_view text, Rgb color) override {
    status = text;
    if (text.ends_with("]. Done.") || text == "All done.") {
      log.push_back(std::string(color == kDarkBlue ? "blue " : "red ") + status);
    }
  }
  void ShowStatusText(std::string_view text) override { status = text; }
  void ShowScanning(std::string_view other, std::string_view file) override {
    scans.push_back(std::string(other) + " for " + std::string(file));
  }
  std::string StatusShown() const override { return status; }
  void ShowCount(Label label, std::optional<std::int32_t> value) override {
    if (value) shown[label] = *value;
  }
  void ResetProgress() override {}
  void ShowProgress(int) override {}
  void DoEvents() override {}
  void ShowMessage(const std::string& text, MessageIcon, const std::string&) override {
    log.push_back("message " + text);
  }
  void ShowErrorBox(const Failure&, std::string_view procedure) override {
    log.push_back("box " + std::string(procedure));
  }

  std::vector<std::string> log;
  std::vector<std::string> scans;
  std::array<std::int32_t, kLabelCount> shown{};
  std::string status;
};

// A project of two modules: modMain calls one of modTools' two Public
// procedures; the other only a sibling project calls.
class ProjectRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(temp / "Ledger/Ledger.vbp",
              Crlf({"Type=Exe", "Module=modMain; modMain.bas", "Module=modTools; modTools.bas"}));
    WriteFile(temp / "Ledger/modMain.bas",
              Crlf({"Attribute VB_Name = \"modMain\"", "Sub Main()", "\tPostTotals", "End Sub"}));
    WriteFile(temp / "Ledger/modTools.bas",
              Crlf({"Attribute VB_Name = \"modTools\"", "Public Sub PostTotals()",
                    "    FormatAmount 1", "End Sub", "Public Function FormatAmount(a)",
                    "    FormatAmount = a", "End Function", "Public Sub ExportLedger()",
                    "End Sub"}));
    WriteFile(temp / "Server/modServer.bas",
              Crlf({"Attribute VB_Name = \"modServer\"", "Sub Serve()", "    ExportLedger",
                    "End Sub"}));
    ASSERT_TRUE(OpenProjectFile(temp / "Ledger/Ledger.vbp", "", project, events, opening));
    EXPECT_TRUE(opening.errors.empty());
    events.log.clear();
  }
  void TearDown() override { project.files.Clear(); }

  static RunOptions PublicOnly() {
    RunOptions options;
    options.dim = false;
    options.privates = false;
    options.format = false;
    options.errorHandlers = false;
    return options;
  }
  std::string Working(const std::string& module) {
    return ReadFile(project.WorkingPath(module));
  }

  testing::TempFolder temp;
  Project project;
  EventLog events;
  RunResult opening;
};

TEST_F(ProjectRunTest, OptionsAloneDriveTheRunAndTheResultSaysWhatItDid) {
  const RunResult result = CleanProject(PublicOnly(), project, RunContext{}, events);
  EXPECT_EQ(events.log, (std::vector<std::string>{
                            "begins", "module 0", "blue First cleaning of [modMain.bas]. Done.",
                            "blue Searching Public declarations in [modMain.bas]. Done.",
                            "blue All done.", "module 1",
                            "blue First cleaning of [modTools.bas]. Done.",
                            "blue Searching Public declarations in [modTools.bas]. Done.",
                            "blue All done.", "walked", "ends"}));
  // modMain declares nothing Public: only modTools' analysis reads another.
  EXPECT_EQ(events.scans, std::vector<std::string>{"modMain.bas for modTools.bas"});
  // PostTotals is used elsewhere; FormatAmount only at home, so it counts
  // as Private now; ExportLedger nowhere.
  EXPECT_EQ(result.counts.values[kLabPublic], 2);
  EXPECT_EQ(result.counts.values[kLabPrivate], 1);
  EXPECT_EQ(result.counts.values[kLabUnusedPublic], 1);
  EXPECT_FALSE(result.counts.values[kLabDim].has_value());
  EXPECT_EQ(result.MadePrivate(), 1);
  EXPECT_EQ(events.shown[kLabPublic], 2);
  ASSERT_EQ(result.findings.size(), 2u);
  EXPECT_EQ(result.findings[0].name, "FormatAmount");
  EXPECT_EQ(result.findings[0].verdict, "made private");
  EXPECT_EQ(result.findings[1].name, "ExportLedger");
  EXPECT_EQ(result.findings[1].verdict, "unused");
  EXPECT_EQ(result.findings[1].originalLine, 8);
  EXPECT_TRUE(result.errors.empty());
  EXPECT_FALSE(result.stopped);
  EXPECT_NE(Working("modTools.bas").find("Private Function FormatAmount(a)"), std::string::npos);
}

// The context's modules count as uses: a Public another project calls is
// neither unused nor made Private, and the context's file is only read.
TEST_F(ProjectRunTest, ContextModulesCountAsUsesAndAreNotCleaned) {
  const std::string server = ReadFile(temp / "Server/modServer.bas");
  const RunContext context{{temp / "Server/modServer.bas"}};
  const RunResult result = CleanProject(PublicOnly(), project, context, events);
  EXPECT_EQ(result.counts.values[kLabUnusedPublic], 0);
  ASSERT_EQ(result.findings.size(), 1u);
  EXPECT_EQ(result.findings[0].name, "FormatAmount");
  EXPECT_NE(Working("modTools.bas").find("\r\nPublic Sub ExportLedger()\r\n"), std::string::npos);
  EXPECT_EQ(ReadFile(temp / "Server/modServer.bas"), server);
}

// A selected-module run cleans the row the options name, and a failure
// shows its box through the events and stays in the result.
TEST_F(ProjectRunTest, TheOptionsRowIsCleanedAndBoxesAreKeptInTheResult) {
  RunOptions options = PublicOnly();
  options.scope = RunScope::kSelectedModule;
  options.module = 1;
  std::filesystem::remove(project.WorkingPath("modTools.bas"));
  const RunResult result = CleanProject(options, project, RunContext{}, events);
  EXPECT_EQ(events.log, (std::vector<std::string>{
                            "begins", "box FirstCleaning",
                            "blue First cleaning of [modTools.bas]. Done.", "box SearchPublic",
                            "blue Searching Public declarations in [modTools.bas]. Done.",
                            "blue All done.", "ends"}));
  ASSERT_EQ(result.errors.size(), 2u);
  EXPECT_EQ(result.errors[0].procedure, "FirstCleaning");
  EXPECT_EQ(result.errors[0].number, 53);
  EXPECT_TRUE(result.Failed());
}

// Where the program starts is the project file's to say, and reaches the
// analyses through the opened project: Sub Main is dead code in a program
// that starts from a form.
TEST_F(ProjectRunTest, SubMainIsUsedOnlyWhenTheProjectStartsThere) {
  for (const char* startup : {"Startup=\"Sub Main\"", "Startup=\"frmLogin\""}) {
    WriteFile(temp / "Ledger/Ledger.vbp", Crlf({"Type=Exe", "Module=modMain; modMain.bas",
                                                "Module=modTools; modTools.bas", startup}));
    ASSERT_TRUE(OpenProjectFile(temp / "Ledger/Ledger.vbp", "", project, events, opening));
    const RunResult result = CleanProject(PublicOnly(), project, RunContext{}, events);
    const bool mainFound = std::any_of(result.findings.begin(), result.findings.end(),
                                       [](const Finding& f) { return f.name == "Main"; });
    EXPECT_EQ(mainFound, std::string(startup).ends_with("\"frmLogin\"")) << startup;
  }
}

// Until stable, as a plain run: the rounds' counts, and the findings of
// every round once.
TEST_F(ProjectRunTest, UntilStableGivesEachRoundAndEveryFinding) {
  RunOptions options = PublicOnly();
  options.remove = true;
  const RunResult result = CleanUntilStable(options, project, RunContext{}, events);
  // Removing ExportLedger leaves nothing new to find.
  ASSERT_EQ(result.rounds.size(), 2u);
  EXPECT_EQ(result.rounds[0].values[kLabUnusedPublic], 1);
  EXPECT_EQ(result.rounds[1].values[kLabUnusedPublic], 0);
  EXPECT_EQ(result.counts.values[kLabPublic], 2);
  EXPECT_EQ(Working("modTools.bas").find("ExportLedger"), std::string::npos);
}

}  // namespace
}  // namespace tallowmere
