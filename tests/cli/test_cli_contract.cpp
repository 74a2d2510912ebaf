// The command line's contract, checked on the built program: arguments,
// exit status, the text and JSON reports, and what goes to stderr.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::Lines;
using testing::RunCli;
using testing::WriteFile;
using Json = nlohmann::ordered_json;
using Rows = std::vector<std::string>;

const Rows kCaptions = {"Dim Declarations",     "Unused Dim Declarations",
                        "Private Declarations", "Unused Private Declarations",
                        "Public Declarations",  "Unused Public Declarations"};

const Rows kNoCounts = {"Dim Declarations: -",     "Unused Dim Declarations: -",
                        "Private Declarations: -", "Unused Private Declarations: -",
                        "Public Declarations: -",  "Unused Public Declarations: -"};

const Rows kBillingModules = {"CInvoiceLine.cls", "frmInvoice.frm", "modBilling.bas", "modTax.bas",
                              "Tools.bas"};

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples", temp.Path());
  }
  std::string Billing() const { return temp / "Billing/Billing.vbp"; }
  std::string SmallProject(const std::string& lines) {
    WriteFile(temp / "P/P.vbp", Crlf("Type=Exe\n" + lines + "Name=\"P\"\n"));
    WriteFile(temp / "P/P.vbw", Crlf("P = 0, 0, 0, 0, C\n"));
    return temp / "P/P.vbp";
  }
  static int Count(const Rows& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  testing::TempFolder temp;
};

// The six labels' lines, the procedures the error handlers left alone, then
// what a user looks for next: the Public declarations made Private, and
// where the cleaned copy is.
TEST_F(Cli, TextReportIsSixLabelLinesInOrderThenTheSummary) {
  const auto result = RunCli({Billing()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const Rows lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 9u) << result.out;
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(kCaptions[i] + ": (-|[0-9]+)"))) << lines[i];
  }
  // CInvoiceLine's Quantity raises errors for its callers.
  EXPECT_EQ(lines[6], "Procedures left without a handler: 1");
  // Billing's Tools.bas has Publics only its own module uses.
  EXPECT_TRUE(
      std::regex_match(lines[7], std::regex("Public Declarations Made Private: [1-9][0-9]*")))
      << lines[7];
  EXPECT_EQ(lines[8], "Working copy: " + (temp / "Billing/Clean_Billing"));
  EXPECT_EQ(result.out.back(), '\n');
}

TEST_F(Cli, CountsOfAnalysesThatDidNotRunAreDashes) {
  const auto result = RunCli({"--no-dim", "--no-private", "--no-public", Billing()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  Rows expected = kNoCounts;
  expected.push_back("Procedures left without a handler: 1");
  expected.push_back("Public Declarations Made Private: -");
  expected.push_back("Working copy: " + (temp / "Billing/Clean_Billing"));
  EXPECT_EQ(Lines(result.out), expected);
}

// A CI log wants the outcome: each step's status line only when asked for.
TEST_F(Cli, StatusTextsGoToStderrOnlyWhenVerbose) {
  EXPECT_EQ(RunCli({Billing()}).err, "");
  const auto result = RunCli({"--verbose", Billing()});
  const Rows lines = Lines(result.err);
  EXPECT_EQ(Count(lines, "All done."), 5) << result.err;
  for (const auto& line : lines) {
    EXPECT_TRUE(line == "All done." || line.ends_with("]. Done.")) << line;
  }
  EXPECT_EQ(result.err.find('\r'), std::string::npos);  // no progress bar off a terminal
  EXPECT_EQ(result.out.find("Done"), std::string::npos);
}

// Quiet is errors only: a project kept in git mostly lacks its workspace
// file, which is news to no one, but an error box is still said.
TEST_F(Cli, QuietSaysOnlyErrors) {
  const std::string vbp = SmallProject("Module=M; M.bas\n");
  WriteFile(temp / "P/M.bas", Crlf("Attribute VB_Name = \"M\"\n"));
  std::remove((temp / "P/P.vbw").c_str());
  EXPECT_EQ(RunCli({vbp}).err, "File not found: " + (temp / "P/P.vbw") + "\n");
  const auto quiet = RunCli({"--quiet", "--verbose", vbp});
  EXPECT_EQ(quiet.exitCode, 2) << "the two exclude each other";
  const auto result = RunCli({"--quiet", vbp});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("Dim Declarations: "), std::string::npos);
  WriteFile(temp / "P/P.vbp", "");
  EXPECT_EQ(RunCli({"--quiet", vbp}).err,
            "Error 62 (Input past end of file) in procedure\n"
            "(ComOpenVBP_Click) of (frmTallowmere).\n");
}

TEST_F(Cli, ModuleRunsJustThatRowNamedInAnyCase) {
  const auto result = RunCli({"--verbose", "--module", "TOOLS.bas", Billing()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const Rows lines = Lines(result.err);
  EXPECT_EQ(Count(lines, "All done."), 1) << result.err;
  for (const auto& line : lines) {
    EXPECT_TRUE(line == "All done." || line.ends_with("[Tools.bas]. Done.")) << line;
  }
}

TEST_F(Cli, JsonReportHasTheDocumentedShape) {
  const auto result = RunCli({"--json", Billing()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  ASSERT_EQ(Lines(result.out).size(), 1u);
  const Json report = Json::parse(result.out);
  Rows keys;
  for (const auto& item : report.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (Rows{"project", "working_folder", "modules", "counts", "made_private", "errors",
                        "messages", "stopped", "procedures_left_without_handler", "findings"}));
  // As the text report's summary says it.
  const std::string text = RunCli({Billing()}).out;
  EXPECT_NE(text.find("Public Declarations Made Private: " + report["made_private"].dump() + "\n"),
            std::string::npos)
      << text;
  EXPECT_GT(report["made_private"], 0);
  EXPECT_TRUE(
      Json::parse(RunCli({"--json", "--no-public", Billing()}).out)["made_private"].is_null());
  EXPECT_EQ(report["procedures_left_without_handler"], 1);
  EXPECT_EQ(report["stopped"], false);
  EXPECT_EQ(report["project"], Billing());
  EXPECT_EQ(report["working_folder"], temp / "Billing/Clean_Billing");
  EXPECT_EQ(report["modules"].get<Rows>(), kBillingModules);
  Rows countKeys;
  for (const auto& item : report["counts"].items()) {
    countKeys.push_back(item.key());
    EXPECT_TRUE(item.value().is_null() || item.value().is_number_integer()) << item.key();
  }
  EXPECT_EQ(countKeys,
            (Rows{"dim", "unused_dim", "private", "unused_private", "public", "unused_public"}));
  EXPECT_EQ(report["errors"], Json::array());
  EXPECT_EQ(report["messages"], Json::array());
  EXPECT_TRUE(testing::Exists(temp / "Billing/Clean_Billing/Tools.bas"));
  EXPECT_TRUE(testing::Exists(temp / "Billing/Clean_Billing/frmInvoice.frx"));
}

TEST_F(Cli, JsonCountsAreNullWhenTheirLabelIsEmpty) {
  const auto result = RunCli({"--json", "--no-dim", "--no-private", "--no-public", Billing()});
  const Json report = Json::parse(result.out);
  for (const auto& item : report["counts"].items()) EXPECT_TRUE(item.value().is_null());
}

TEST_F(Cli, FailedOpenShowsTheBoxOnStderrAndExitsOne) {
  WriteFile(temp / "P/P.vbp", "");
  const auto result = RunCli({temp / "P/P.vbp"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "File not found: " + (temp / "P/P.vbw") +
                            "\n"
                            "Error 62 (Input past end of file) in procedure\n"
                            "(ComOpenVBP_Click) of (frmTallowmere).\n");
  EXPECT_EQ(Lines(result.out), kNoCounts);
}

TEST_F(Cli, FailedOpenInJson) {
  WriteFile(temp / "P/P.vbp", "");
  const auto result = RunCli({"--json", temp / "P/P.vbp"});
  EXPECT_EQ(result.exitCode, 1);
  const Json report = Json::parse(result.out);
  EXPECT_EQ(report["errors"], Json::parse(R"([{"procedure": "ComOpenVBP_Click", "number": 62,
                                               "description": "Input past end of file"}])"));
  EXPECT_EQ(report["messages"], Json::parse(R"([{"text": "File not found: )" + (temp / "P/P.vbw") +
                                            R"(", "icon": "information"}])"));
  EXPECT_EQ(report["modules"], Json::array());
  for (const auto& item : report["counts"].items()) EXPECT_TRUE(item.value().is_null());
}

TEST_F(Cli, MessagesGoToStderrAndIntoTheJson) {
  std::remove((temp / "Billing/modTax.bas").c_str());
  const auto text = RunCli({Billing()});
  EXPECT_EQ(Lines(text.err).at(0), "File not found: modTax.bas");
  const auto json = RunCli({"--json", Billing()});
  const Json report = Json::parse(json.out);
  EXPECT_EQ(report["messages"].at(0),
            Json::parse(R"({"text": "File not found: modTax.bas", "icon": "information"})"));
  // No stage goes through the missing module, but the Public analysis could
  // not judge without it: that fails the run.
  EXPECT_TRUE(report["errors"].empty()) << json.out;
  EXPECT_EQ(report["messages"].at(1)["icon"], "critical");
  EXPECT_EQ(json.exitCode, 1);
}

struct UsageCase {
  const char* name;
  Rows args;  // "@" stands for the Billing project's path
};

void PrintTo(const UsageCase& usageCase, std::ostream* out) { *out << usageCase.name; }

class CliUsage : public Cli, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsage, ExitsTwoWithoutAReport) {
  Rows args;
  for (const auto& arg : GetParam().args) args.push_back(arg == "@" ? Billing() : arg);
  const auto result = RunCli(args);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CliUsage,
    ::testing::Values(
        UsageCase{"NoProject", {}}, UsageCase{"MissingProjectFile", {"/nonexistent/P.vbp"}},
        UsageCase{"FolderAsProject", {"/"}}, UsageCase{"UnknownOption", {"--bogus", "@"}},
        UsageCase{"TwoProjects", {"@", "@"}}, UsageCase{"ModuleWithoutName", {"@", "--module"}},
        UsageCase{"NoSuchModule", {"--module", "NoSuch.bas", "@"}},
        // Each would undo the other.
        UsageCase{"RemoveAndMark", {"--remove", "--mark", "@"}},
        UsageCase{"StripCommentsAndMark", {"--mark", "--strip-comments", "@"}},
        // Rows hold bare names after opening.
        UsageCase{"ModuleWithFolder", {"--module", "..\\Shared\\Tools.bas", "@"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cli, HelpExitsZero) {
  const auto result = RunCli({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("--strip-comments"), std::string::npos);
  // A negated flag takes no value, so none is shown after its name.
  EXPECT_NE(result.out.find("--dim,--no-dim "), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("{false}"), std::string::npos) << result.out;
}

TEST_F(Cli, RelativeProjectPathBecomesAbsolute) {
  const auto result = RunCli({"--json", "--quiet", "Billing/Billing.vbp"}, temp.Path());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const Json report = Json::parse(result.out);
  EXPECT_EQ(report["project"], Billing());
  EXPECT_EQ(report["working_folder"], temp / "Billing/Clean_Billing");
}

TEST_F(Cli, SingleByteNamesComeOutAsUtf8) {
  const std::string vbp = SmallProject("Module=Relatorio; Relat\xF3rio.bas\n");
  WriteFile(temp / "P/Relat\xF3rio.bas", Crlf("Attribute VB_Name = \"Relatorio\"\n"));
  const auto result = RunCli({"--json", vbp});
  const Json report = Json::parse(result.out);
  EXPECT_EQ(report["modules"], Json::parse("[\"Relat\xC3\xB3rio.bas\"]"));
}

TEST_F(Cli, NoModuleOfThatNameListsTheRows) {
  const auto result = RunCli({"--module", "Tool.bas", Billing()});
  EXPECT_EQ(result.exitCode, 2);
  std::string rows;
  for (const auto& row : kBillingModules) rows += "\n  " + row;
  EXPECT_NE(result.err.find("tallowmere-cli: the project has no module Tool.bas; its modules are:" +
                            rows + "\n"),
            std::string::npos)
      << result.err;
}

// On a terminal the run's state is one line drawn over itself, which is
// gone before anything else is printed: the messages, and the report when
// the run ends (a terminal ends its lines in CR LF).
TEST_F(Cli, ProgressIsOneLineOnATerminalClearedBeforeAnyOtherText) {
  std::remove((temp / "Billing/modTax.bas").c_str());
  const auto shown = testing::RunCliOnTerminal({Billing()});
  EXPECT_EQ(shown.exitCode, 1);  // the missing module leaves Public declarations unjudged
  const std::string clear = "\r\x1b[K";
  EXPECT_NE(shown.out.find("\r0 %: Opening the VB Project [Billing.vbp]."), std::string::npos)
      << shown.out;
  EXPECT_NE(shown.out.find(clear + "File not found: modTax.bas\r\n"), std::string::npos)
      << shown.out;
  // The line may show a step's "... Done." for a moment; it is never
  // printed as a line of its own.
  EXPECT_EQ(shown.out.find("Done.\r\n"), std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.find("Done.\n"), std::string::npos) << shown.out;
  const auto report = shown.out.find("Dim Declarations: ");
  ASSERT_NE(report, std::string::npos) << shown.out;
  // Cleared, or after the line end of a message: the report starts a line.
  EXPECT_TRUE(shown.out.substr(0, report).ends_with(clear) ||
              shown.out.substr(0, report).ends_with("\r\n"))
      << shown.out;
  const Rows lines = Lines(shown.out.substr(report));
  ASSERT_EQ(lines.size(), 9u);
  // The Public analysis judged nothing without the missing module.
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    EXPECT_TRUE(
        std::regex_match(lines[i], std::regex(kCaptions[i] + (i < 4 ? ": [0-9]+\r" : ": -\r"))))
        << lines[i];
  }
  // Every line the progress drew was cleared before the report.
  const auto lastDrawn = shown.out.rfind(" %: ");
  ASSERT_LT(lastDrawn, report);
  EXPECT_LT(shown.out.find(clear, lastDrawn), report);
  const auto quiet = testing::RunCliOnTerminal({"--quiet", Billing()});
  EXPECT_EQ(quiet.out.find("\x1b"), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.out.find(" %"), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.out.find("File not found: modTax.bas"), std::string::npos) << quiet.out;
  EXPECT_NE(quiet.out.find("Public declarations were not judged: modTax.bas is missing"),
            std::string::npos)
      << quiet.out;
  EXPECT_NE(quiet.out.find("Dim Declarations: "), std::string::npos);
}

// A run long enough to be drawn while it goes: the line counts the modules
// done and the whole run's share, which only grows, and each status stays
// on its one line. The line is drawn at most every tenth of a second, so
// the project is big enough for a run of seconds on a fast machine (60k
// lines once took half a second and drew a single numbered line).
TEST_F(Cli, TheProgressLineGivesTheWholeRunsShare) {
  const std::string generator = std::string(TALLOWMERE_BINARY_DIR) + "/bench/tallowmere-genproject";
  if (!std::filesystem::exists(generator)) GTEST_SKIP() << "built without the benchmarks";
  const std::string command = generator + " --modules 12 --lines 300000 --seed 3 --name Big " +
                              (temp / "Big") + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto shown = testing::RunCliOnTerminal({"--no-error-handlers", temp / "Big/Big.vbp"});
  EXPECT_EQ(shown.exitCode, 0) << shown.out;
  const std::regex drawn("\r([0-9]+) of 12 modules done, ([0-9]+) %: ([^\r\n\x1b]*)\x1b\\[K");
  int lastPercent = -1;
  int lines = 0;
  for (auto it = std::sregex_iterator(shown.out.begin(), shown.out.end(), drawn);
       it != std::sregex_iterator(); ++it, ++lines) {
    const int done = std::stoi((*it)[1]);
    const int percent = std::stoi((*it)[2]);
    EXPECT_LE(done * 100 / 12, percent) << (*it)[0];
    EXPECT_LE(lastPercent, percent) << (*it)[0];
    lastPercent = percent;
  }
  EXPECT_GT(lines, 1) << shown.out;
  // No drawn line is broken by a status's own line break.
  EXPECT_EQ(shown.out.find("\r\nfor the usage of"), std::string::npos) << shown.out;
}

}  // namespace
}  // namespace tallowmere
