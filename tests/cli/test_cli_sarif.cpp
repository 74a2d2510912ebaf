// The SARIF log of --sarif: its content checked against the run's own
// findings, and the whole log against Microsoft's validator.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::RunCli;
using testing::WriteFile;
using Json = nlohmann::json;

class CliSarif : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples", temp / "examples");
  }
  std::string Billing() const { return temp / "examples/Billing/Billing.vbp"; }

  // Runs with --sarif and --json; the log and the JSON report.
  std::pair<Json, Json> Run(const std::vector<std::string>& options, const std::string& project,
                            const std::string& log) {
    std::vector<std::string> args = options;
    args.insert(args.end(), {"--json", "--sarif", log, project});
    const auto result = RunCli(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return {Json::parse(testing::ReadFile(log)), Json::parse(result.out)};
  }

  testing::TempFolder temp;
};

const std::vector<std::string> kRuleIds = {"TM1001", "TM1002", "TM1003", "TM1004", "TM1005"};

std::string RuleFor(const Json& finding) {
  if (finding["verdict"] == "no handler") return "TM1005";
  if (finding["verdict"] != "unused") return "TM1004";
  if (finding["kind"] == "Dim") return "TM1001";
  if (finding["kind"] == "Private") return "TM1002";
  return "TM1003";  // Public and Static
}

TEST_F(CliSarif, OneResultPerFindingInTheUsersFiles) {
  const auto [log, report] = Run({}, Billing(), temp / "billing.sarif");
  EXPECT_EQ(log["version"], "2.1.0");
  ASSERT_EQ(log["runs"].size(), 1u);
  const Json& run = log["runs"][0];
  const Json& driver = run["tool"]["driver"];
  EXPECT_EQ(driver["name"], "Tallowmere");
  EXPECT_TRUE(driver["version"].get<std::string>().starts_with(TALLOWMERE_VERSION));
  // A path on the building machine means nothing where the log is read.
  EXPECT_EQ(log.dump().find(TALLOWMERE_SOURCE_DIR), std::string::npos);
  std::vector<std::string> ids;
  for (const Json& rule : driver["rules"]) {
    ids.push_back(rule["id"]);
    EXPECT_FALSE(rule["shortDescription"]["text"].get<std::string>().empty());
    EXPECT_FALSE(rule["fullDescription"]["text"].get<std::string>().empty());
  }
  EXPECT_EQ(ids, kRuleIds);
  // The folder that holds the project and the module beside its folder.
  EXPECT_EQ(run["originalUriBaseIds"]["PROJECTROOT"]["uri"], "file://" + (temp / "examples/"));

  const Json& findings = report["findings"];
  ASSERT_EQ(run["results"].size(), findings.size());
  std::set<std::string> rulesSeen;
  std::set<std::string> uris;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Json& result = run["results"][i];
    const Json& finding = findings[i];
    SCOPED_TRACE(finding.dump());
    const std::string rule = RuleFor(finding);
    rulesSeen.insert(rule);
    EXPECT_EQ(result["ruleId"], rule);
    EXPECT_EQ(kRuleIds[result["ruleIndex"].get<std::size_t>()], rule);
    EXPECT_EQ(result["level"], rule == "TM1004" || rule == "TM1005" ? "note" : "warning");
    EXPECT_NE(result["message"]["text"].get<std::string>().find(
                  "'" + finding["name"].get<std::string>() + "'"),
              std::string::npos);
    const Json& location = result["locations"][0]["physicalLocation"];
    EXPECT_EQ(location["artifactLocation"]["uriBaseId"], "PROJECTROOT");
    uris.insert(location["artifactLocation"]["uri"]);
    EXPECT_EQ(location["artifactLocation"]["uri"].get<std::string>().find(".."), std::string::npos);
    EXPECT_EQ(location["region"]["startLine"], finding["line"]);
  }
  // Every kind turns up in the example, and the module from the sibling
  // folder is named from the folder both lie in, with no "../".
  EXPECT_EQ(rulesSeen, std::set<std::string>(kRuleIds.begin(), kRuleIds.end()));
  EXPECT_TRUE(uris.contains("Shared/Tools.bas"));
  EXPECT_TRUE(uris.contains("Billing/frmInvoice.frm"));
}

TEST_F(CliSarif, PathsAreUriReferences) {
  WriteFile(temp / "P/P.vbp", Crlf("Type=Exe\nModule=Relatorio; Sub Dir\\Relat\xF3rio #1.bas\n"));
  WriteFile(temp / "P/P.vbw", Crlf("P = 0, 0, 0, 0, C\n"));
  WriteFile(temp / "P/Sub Dir/Relat\xF3rio #1.bas",
            Crlf("Attribute VB_Name = \"Relatorio\"\nPrivate Sub Unused()\nEnd Sub\n"));
  const auto [log, report] = Run({}, temp / "P/P.vbp", temp / "p.sarif");
  ASSERT_EQ(log["runs"][0]["results"].size(), 1u);
  EXPECT_EQ(log["runs"][0]["results"][0]["locations"][0]["physicalLocation"]["artifactLocation"]
               ["uri"],
            "Sub%20Dir/Relat%C3%B3rio%20%231.bas");
}

// A log that cannot be written is found before the run, which would
// otherwise go to its end for a report that goes nowhere: a usage error
// with the system's reason, and nothing made beside the project.
TEST_F(CliSarif, AnUnwritableLogStopsTheRunBeforeItStarts) {
  std::filesystem::create_directory(temp / "folder.sarif");
  const std::pair<std::string, std::string> cases[] = {
      {temp / "missing/out.sarif", "No such file or directory"},
      {temp / "folder.sarif", "Is a directory"},
  };
  for (const auto& [log, reason] : cases) {
    const auto result = RunCli({"--sarif", log, Billing()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "tallowmere-cli: cannot write " + log + ": " + reason + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(temp / "examples/Billing/Clean_Billing"));
  }
}

// The log is written as it is made: a write that fails on the way (here a
// full device) is still told with the system's reason and a usage error's
// status, never taken for a success; the report on stdout still comes.
TEST_F(CliSarif, AWriteThatFailsIsReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const auto result = RunCli({"--json", "--sarif", "/dev/full", Billing()});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "tallowmere-cli: cannot write /dev/full: No space left on device\n");
  EXPECT_FALSE(Json::parse(result.out)["findings"].empty());
}

// Code-scanning services reject what the official validator rejects: its
// schema and its rules (errors and warnings) must find nothing.
TEST_F(CliSarif, TheValidatorFindsNothingToObjectTo) {
  const std::string validator = TALLOWMERE_SARIF_VALIDATOR;
  if (!std::filesystem::exists(validator)) {
    GTEST_SKIP() << "the SARIF validator is not installed at " << validator
                 << " (scripts/test installs it with npm)";
  }
  std::vector<std::string> logs;
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{}, {"--remove", "--until-stable"}}) {
    logs.push_back(temp / ("run" + std::to_string(logs.size()) + ".sarif"));
    Run(options, Billing(), logs.back());
  }
  // No findings at all is a log too.
  logs.push_back(temp / "none.sarif");
  Run({"--no-dim", "--no-private", "--no-public"}, Billing(), logs.back());
  std::vector<std::string> args = {"validate", "--level", "Error", "Warning", "--output",
                                   temp / "validation.sarif"};
  args.insert(args.end(), logs.begin(), logs.end());
  const auto validated = testing::RunProgram(validator, args);
  ASSERT_EQ(validated.exitCode, 0) << validated.out << validated.err;
  const Json validation = Json::parse(testing::ReadFile(temp / "validation.sarif"));
  for (const Json& run : validation["runs"]) {
    Json objections = Json::array();
    for (const Json& result : run.value("results", Json::array())) {
      // A build given no public address names none: the validator's wish
      // for one is all it may say then.
      const bool noAddress = result["ruleId"] == "SARIF2005" &&
                             result["message"]["id"] == "Warning_ProvideToolnformationUri";
      if (!noAddress) objections.push_back(result);
    }
    EXPECT_EQ(objections, Json::array()) << objections.dump(2);
  }
}

}  // namespace
}  // namespace tallowmere
