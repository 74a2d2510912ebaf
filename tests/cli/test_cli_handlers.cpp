// The error handler a run inserts, chosen on the command line: a built-in by
// --handlers, or the team's template by --handler-template, which is read
// and checked before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::RunCli;
using Rows = std::vector<std::string>;

constexpr const char* kBoxLine = "MsgBox \"Error \" & Err.Number";
constexpr const char* kAmountRaise =
    "Err.Raise Err.Number, Err.Source & \" > Amount (CInvoiceLine.cls)\", Err.Description";

class CliHandlers : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples", temp / "examples");
  }
  std::string Billing() const { return temp / "examples/Billing/Billing.vbp"; }
  std::string Cleaned(const std::string& module) const {
    return testing::ReadFile(temp / ("examples/Billing/Clean_Billing/" + module));
  }

  testing::TempFolder temp;
};

struct ChoiceCase {
  const char* name;
  Rows args;
  bool boxInModules;  // modTax.bas
  bool boxInClasses;  // CInvoiceLine.cls
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class CliHandlerChoice : public CliHandlers, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(CliHandlerChoice, EachModuleGetsItsHandler) {
  Rows args = GetParam().args;
  args.insert(args.end(), {"--quiet", Billing()});
  const auto result = RunCli(args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (const auto& [module, box] : {std::pair{"modTax.bas", GetParam().boxInModules},
                                    std::pair{"CInvoiceLine.cls", GetParam().boxInClasses}}) {
    const std::string text = Cleaned(module);
    EXPECT_EQ(text.find(kBoxLine) != std::string::npos, box) << module;
    EXPECT_EQ(text.find("Err.Raise Err.Number, Err.Source & ") != std::string::npos, !box)
        << module;
  }
  if (!GetParam().boxInClasses) {
    EXPECT_NE(Cleaned("CInvoiceLine.cls").find(kAmountRaise), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CliHandlerChoice,
    ::testing::Values(ChoiceCase{"Default", {}, true, true},
                      ChoiceCase{"Box", {"--handlers", "box"}, true, true},
                      ChoiceCase{"Reraise", {"--handlers", "reraise"}, false, false},
                      ChoiceCase{"ReraiseInClasses", {"--handlers", "reraise-in-classes"}, true,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliHandlers, TemplateFromAFile) {
  const std::string path = temp / "team.txt";
  testing::WriteFile(path,
                     "    On Error GoTo Failed\n{code}\n    Exit {kind}\nFailed:\n"
                     "    Report \"{module}\", \"{name}\"\n");
  const auto result = RunCli({"--quiet", "--handler-template", path, Billing()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Formatted with the rest of the procedure: the empty line before its end.
  const std::string text = Cleaned("CInvoiceLine.cls");
  EXPECT_NE(text.find("    Exit Property\r\nFailed:\r\n    Report \"CInvoiceLine.cls\", \"Amount\"\r\n"
                      "\r\nEnd Property\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find(kBoxLine), std::string::npos);
}

struct RefusedCase {
  const char* name;
  const char* templateText;  // null: no template file
  Rows args;                 // "TEMPLATE" stands for the template's path
  const char* says;          // a part of stderr; "TEMPLATE" stands for the path
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class CliHandlerRefused : public CliHandlers, public ::testing::WithParamInterface<RefusedCase> {};

std::string WithPath(std::string text, const std::string& path) {
  const std::string mark = "TEMPLATE";
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + path.size())) {
    text.replace(at, mark.size(), path);
  }
  return text;
}

// A usage error: status 2, the reason on stderr, and nothing created
// beside the project.
TEST_P(CliHandlerRefused, BeforeTheRunWritesAnything) {
  const std::string path = temp / "team.txt";
  if (GetParam().templateText != nullptr) testing::WriteFile(path, GetParam().templateText);
  const auto before = testing::SnapshotTree(temp / "examples");
  Rows args;
  for (const std::string& arg : GetParam().args) args.push_back(WithPath(arg, path));
  args.push_back(Billing());
  const auto result = RunCli(args);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find(WithPath(GetParam().says, path)), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(testing::SnapshotTree(temp / "examples"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CliHandlerRefused,
    ::testing::Values(
        RefusedCase{"UnknownPlaceholder",
                    "On Error GoTo E\n{code}\nExit {kind}\nE:\nMsgBox \"{procedure}\"\n",
                    {"--handler-template", "TEMPLATE"},
                    "tallowmere-cli: TEMPLATE:5: unknown placeholder {procedure}"},
        RefusedCase{"NoLabel",
                    "On Error GoTo {name}_Error\n{code}\nExit {kind}\n",
                    {"--handler-template", "TEMPLATE"},
                    "tallowmere-cli: TEMPLATE:1: On Error GoTo {name}_Error has no label"},
        RefusedCase{"MissingFile", nullptr, {"--handler-template", "TEMPLATE"},
                    "tallowmere-cli: cannot read the handler template TEMPLATE: "},
        RefusedCase{"UnknownBuiltIn", nullptr, {"--handlers", "silent"}, "--handlers"},
        RefusedCase{"BuiltInAndTemplate",
                    "On Error GoTo E\n{code}\nExit {kind}\nE:\n",
                    {"--handlers", "reraise", "--handler-template", "TEMPLATE"},
                    "excludes"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- procedures that raise or read errors for their callers ---------------------

// Relay: CPeer.Send raises for its caller, modLog.LogFailure reads the error
// its callers handle (Erl, Err.Number) over a continued heading in a file of
// LF line ends; Main has its own handler, Stamp$ none.
class CliCallersErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::CopyTree(std::string(TALLOWMERE_FIXTURES_DIR) + "/handlers/Relay", temp / "Relay");
  }
  std::string Relay() const { return temp / "Relay/Relay.vbp"; }
  std::string Cleaned(const std::string& module) const {
    return testing::ReadFile(temp / ("Relay/Clean_Relay/" + module));
  }

  testing::TempFolder temp;
};

const Rows kLeftAlone = {"CPeer.cls:14:12: no handler Sub Send",
                         "modLog.bas:14:12: no handler Sub LogFailure"};

bool Holds(const Rows& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Whatever the handler, the two are left without one and listed at their
// headings in the user's files, and counted; the others get theirs.
TEST_F(CliCallersErrors, AreLeftWithoutAHandlerListedAndCounted) {
  for (const Rows& handler : {Rows{}, Rows{"--handlers", "reraise"}}) {
    Rows args = handler;
    args.insert(args.end(), {"--list", Relay()});
    const auto result = RunCli(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Rows lines = testing::Lines(result.out);
    EXPECT_TRUE(Holds(lines, "Procedures left without a handler: 2")) << result.out;
    for (const std::string& line : kLeftAlone) EXPECT_TRUE(Holds(lines, line)) << result.out;
    EXPECT_EQ(Cleaned("CPeer.cls").find("Send_Error"), std::string::npos);
    const std::string log = Cleaned("modLog.bas");
    EXPECT_EQ(log.find("LogFailure_Error"), std::string::npos) << log;
    EXPECT_EQ(log.find("Main_Error"), std::string::npos) << log;
    EXPECT_NE(log.find("Stamp_Error:"), std::string::npos) << log;
  }
}

// Told, not judged: a check does not fail on them, though it lists them.
TEST_F(CliCallersErrors, AreNoFaultForACheck) {
  const auto result = RunCli({"--check", "--no-dim", "--no-private", "--no-public", Relay()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const Rows lines = testing::Lines(result.out);
  for (const std::string& line : kLeftAlone) EXPECT_TRUE(Holds(lines, line)) << result.out;
}

// Cleaning until stable inserts the handlers once, after the last round:
// each procedure is told of once, in the JSON report and the SARIF log.
TEST_F(CliCallersErrors, UntilStableTellsOfEachOnceInJsonAndSarif) {
  const std::string sarif = temp / "relay.sarif";
  const auto result = RunCli({"--json", "--until-stable", "--remove", "--sarif", sarif, Relay()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto report = nlohmann::json::parse(result.out);
  EXPECT_EQ(report["procedures_left_without_handler"], 2);
  Rows told;
  for (const auto& f : report["findings"]) {
    if (f["verdict"] != "no handler") continue;
    told.push_back(f["path"].get<std::string>() + ":" + std::to_string(f["line"].get<int>()) +
                   ":" + std::to_string(f["column"].get<int>()) + ": no handler " +
                   f["kind"].get<std::string>() + " " + f["name"].get<std::string>());
    EXPECT_FALSE(f["removed"].get<bool>());
    EXPECT_TRUE(f["working_line"].is_number());
  }
  EXPECT_EQ(told, kLeftAlone);
  const auto log = nlohmann::json::parse(testing::ReadFile(sarif));
  int notes = 0;
  for (const auto& r : log["runs"][0]["results"]) {
    if (r["ruleId"] != "TM1005") continue;
    ++notes;
    EXPECT_EQ(r["level"], "note");
    EXPECT_EQ(r["locations"][0]["physicalLocation"]["region"]["startLine"], 14);
  }
  EXPECT_EQ(notes, 2);
}

}  // namespace
}  // namespace tallowmere
