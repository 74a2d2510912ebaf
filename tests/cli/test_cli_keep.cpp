// What the user keeps on the command line: keep annotations and --keep FILE
// are reported as kept in the JSON report and the text report's count, and
// never in --list, SARIF or --check; --ignore-self-uses lets a procedure
// that only its own body names go.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::Exists;
using testing::ReadFile;
using testing::RunCli;
using testing::WriteFile;
using Json = nlohmann::ordered_json;

class CliKeep : public ::testing::Test {
 protected:
  // A project of one standard module, with the module's lines.
  std::string Project(const std::string& lines) {
    WriteFile(temp / "Api/Api.vbp", Crlf("Type=Exe\nModule=modApi; modApi.bas\nName=\"Api\"\n"));
    WriteFile(temp / "Api/modApi.bas", Crlf("Attribute VB_Name = \"modApi\"\n" + lines));
    return temp / "Api/Api.vbp";
  }
  std::string Working() const { return ReadFile(temp / "Api/Clean_Api/modApi.bas"); }

  testing::TempFolder temp;
};

TEST_F(CliKeep, AKeptDeclarationIsReportedButFailsNoCheck) {
  const std::string project =
      Project("Private Sub Refresh() ' tallowmere: keep (CallByName)\nEnd Sub\n");
  // A check keeps its working copy only where it is told to.
  const auto listed = RunCli({"--quiet", "--list", "--check", "--working-folder",
                              temp / "Api/Clean_Api", "--no-format", "--no-error-handlers", project});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_NE(listed.out.find("\nKept: 1\n"), std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find("Refresh"), std::string::npos) << listed.out;
  EXPECT_NE(Working().find("\r\nPrivate Sub Refresh()"), std::string::npos);

  const auto json = RunCli({"--quiet", "--json", "--sarif", temp / "log.sarif", project});
  const Json report = Json::parse(json.out);
  EXPECT_EQ(report["kept"], 1);
  ASSERT_EQ(report["findings"].size(), 1u);
  EXPECT_EQ(report["findings"][0]["name"], "Refresh");
  EXPECT_EQ(report["findings"][0]["verdict"], "kept");
  EXPECT_EQ(report["findings"][0]["line"], 2);
  EXPECT_TRUE(Json::parse(ReadFile(temp / "log.sarif"))["runs"][0]["results"].empty());
}

TEST_F(CliKeep, TheKeepFileKeepsByName) {
  const std::string project = Project("Private mSpare As Long\nPrivate mGone As Long\n");
  WriteFile(temp / "keep.txt", "# read by the reports module\nmodApi.mSpare\n");
  const auto run = RunCli({"--quiet", "--list", "--keep", temp / "keep.txt", project});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\nKept: 1\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("unused Private mGone"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("mSpare"), std::string::npos) << run.out;
}

// Refused before anything is made: no working copy appears.
TEST_F(CliKeep, ABadKeepFileIsAUsageErrorThatTouchesNothing) {
  const std::string project = Project("Private mGone As Long\n");
  WriteFile(temp / "keep.txt", "mSpare\nthe reports\n");
  const auto bad = RunCli({"--quiet", "--keep", temp / "keep.txt", project});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("keep.txt: line 2: \"the reports\" is not a name"), std::string::npos)
      << bad.err;
  const auto missing = RunCli({"--quiet", "--keep", temp / "none.txt", project});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
  EXPECT_FALSE(Exists(temp / "Api/Clean_Api"));
}

// Until stable, dead procedures that only name themselves go, and a chain
// that only dead code called goes after them; what is used stays.
TEST_F(CliKeep, SelfUsesAreNoUsesUntilStable) {
  const std::string project = Project(
      "Private Function Rounded(ByVal x As Double) As Double\n    Rounded = Int(x + 0.5)\n"
      "End Function\n"
      "Private Function Depth(ByVal n As Long) As Long\n"
      "    If n > 0 Then Depth = 1 + Depth(n - 1)\nEnd Function\n"
      "Private Function Half(ByVal x As Long) As Long\n    Half = x \\ 2\nEnd Function\n"
      "Private Sub Dead()\n    Debug.Print Half(4)\nEnd Sub\n"
      "Public Sub Main()\n    Debug.Print Used(2)\nEnd Sub\n"
      "Private Function Used(ByVal x As Long) As Long\n    Used = x\nEnd Function\n");
  const auto run = RunCli({"--quiet", "--remove", "--until-stable", "--ignore-self-uses",
                           "--no-format", "--no-error-handlers", project});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Working(),
            Crlf("Attribute VB_Name = \"modApi\"\nPublic Sub Main()\n    Debug.Print Used(2)\n"
                 "End Sub\nPrivate Function Used(ByVal x As Long) As Long\n    Used = x\n"
                 "End Function\n"));
  const auto without = RunCli(
      {"--quiet", "--remove", "--until-stable", "--no-format", "--no-error-handlers", project});
  EXPECT_NE(Working().find("Private Function Rounded("), std::string::npos);
  EXPECT_NE(Working().find("Private Function Depth("), std::string::npos);
  EXPECT_EQ(Working().find("Private Sub Dead()"), std::string::npos);
}

}  // namespace
}  // namespace tallowmere
