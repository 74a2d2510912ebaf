// Projects that share modules, on the built program: a project group (.vbg)
// cleaned as one, and other projects given as context (--context), whose
// uses count without their being cleaned.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cli/cli_runner.h"
#include "support/links.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::ReadFile;
using testing::RunCli;
using Json = nlohmann::json;

constexpr std::string_view kUnusedMark = "'~~Unused~~ |";

// Work/Suite/Suite.vbg lists App (CR LF) and Server (LF alone), in other
// letter case than the disk's; both list Work/Shared/modCommon.bas (in
// Windows-1252, two folders above the projects). App calls LogLine and
// FormatAmount, Server LogLine and StartTls; nobody calls PurgeCache.
class CliGroup : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::CopySourceTree(std::string(TALLOWMERE_FIXTURES_DIR) + "/group", temp.Path());
  }
  std::string Path(const std::string& relative) const { return temp / ("Work/" + relative); }
  std::string Group() const { return Path("Suite/Suite.vbg"); }
  std::string App() const { return Path("Suite/App/App.vbp"); }
  std::string Server() const { return Path("Suite/Server/Server.vbp"); }
  // Server names the file MODCOMMON.bas, and so does its working copy.
  std::string Common(const std::string& project) const {
    const std::string name = project == "Server" ? "MODCOMMON.bas" : "modCommon.bas";
    return ReadFile(Path("Suite/" + project + "/Clean_" + project + "/" + name));
  }

  testing::TempFolder temp;
};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A finding by what it says, whichever project's report holds it.
using Verdict = std::tuple<std::string, std::string, std::string, int>;
void AddVerdicts(const Json& report, std::set<Verdict>& verdicts) {
  for (const Json& f : report["findings"]) {
    verdicts.emplace(f["path"], f["name"], f["verdict"], f["line"].get<int>());
  }
}

TEST_F(CliGroup, AUseInOneProjectCountsInTheOtherAndTheSharedCopiesAreTheSame) {
  // Alone, App makes Private what Server calls.
  const auto alone = RunCli({"--quiet", App()});
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_TRUE(Has(Common("App"), "Private Function StartTls("));

  const auto result = RunCli({"--quiet", Group()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string app = Common("App");
  EXPECT_EQ(Common("Server"), app);
  EXPECT_TRUE(Has(app, "\r\nPublic Function StartTls("));
  EXPECT_TRUE(Has(app, "\r\nPublic Function FormatAmount("));
  EXPECT_TRUE(Has(app, "\r\nPublic Sub LogLine("));
  // Used by no project, and by its own module alone.
  EXPECT_TRUE(Has(app, std::string(kUnusedMark) + "Public Sub PurgeCache()"));
  EXPECT_TRUE(Has(app, "\r\nPrivate gLastError As Long"));
  EXPECT_TRUE(Has(app, "pre\xE7o"));  // the user's bytes stay Windows-1252
  EXPECT_TRUE(Has(result.out, "Project: Suite/App/App.vbp\n"));
  EXPECT_TRUE(Has(result.out, "Project: Suite/Server/Server.vbp\n"));
}

// Every finding says which project it belongs to; the shared module's are
// its first project's, so that no finding is told twice.
TEST_F(CliGroup, TheReportsCoverEveryProject) {
  const auto json = RunCli({"--quiet", "--json", Group()});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const Json report = Json::parse(json.out);
  EXPECT_EQ(report["group"], Group());
  ASSERT_EQ(report["projects"].size(), 2u);
  EXPECT_EQ(report["projects"][1]["project"], Server());
  int purge = 0;
  for (const Json& project : report["projects"]) {
    for (const Json& f : project["findings"]) purge += f["name"] == "PurgeCache" ? 1 : 0;
  }
  EXPECT_EQ(purge, 1);

  const auto list = RunCli({"--quiet", "--list", Group()});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  const auto server = list.out.find("Project: Suite/Server/Server.vbp\n");
  const auto purged = list.out.find("Shared/modCommon.bas:19:12: unused Public PurgeCache\n");
  ASSERT_NE(purged, std::string::npos) << list.out;
  EXPECT_LT(purged, server);

  const auto check = RunCli({"--quiet", "--check", Group()});
  EXPECT_EQ(check.exitCode, 3) << check.err;
  EXPECT_TRUE(Has(check.out, "Shared/modCommon.bas:19:12: unused Public PurgeCache\n"));
}

TEST_F(CliGroup, AGroupAndItsProjectsAsContextGiveTheSameVerdicts) {
  std::set<Verdict> grouped;
  const auto group = RunCli({"--quiet", "--json", "--working-folder", temp / "out", Group()});
  ASSERT_EQ(group.exitCode, 0) << group.err;
  const Json report = Json::parse(group.out);
  for (const Json& project : report["projects"]) AddVerdicts(project, grouped);
  std::set<Verdict> apart;
  for (const auto& [project, other] : {std::pair(App(), Server()), std::pair(Server(), App())}) {
    const auto alone = RunCli({"--quiet", "--json", "--context", other, project});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    AddVerdicts(Json::parse(alone.out), apart);
  }
  EXPECT_EQ(grouped, apart);
  EXPECT_TRUE(testing::Exists(temp / "out/App/modCommon.bas"));
  EXPECT_EQ(ReadFile(temp / "out/Server/MODCOMMON.bas"), ReadFile(temp / "out/App/modCommon.bas"));
}

// One diff for the whole group, its paths from the folder that holds every
// project and module of it: the shared module's changes once.
TEST_F(CliGroup, OneDiffForTheGroup) {
  const auto result = RunCli({"--quiet", "--diff", Group()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string diff = result.out.substr(result.out.find("# Paths from " + Path("")));
  EXPECT_TRUE(Has(diff, "--- a/Suite/App/modMain.bas\n"));
  EXPECT_TRUE(Has(diff, "--- a/Suite/Server/modServer.bas\n"));
  const auto shared = diff.find("--- a/Shared/modCommon.bas");
  ASSERT_NE(shared, std::string::npos);
  EXPECT_EQ(diff.find("--- a/Shared/modCommon.bas", shared + 1), std::string::npos);
}

TEST_F(CliGroup, AMissingProjectIsNamedAndTheOthersAreCleaned) {
  testing::WriteFile(Group(), "VBGROUP 5.0\r\nProject=App\\App.vbp\r\nProject=Gone\\Gone.vbp\r\n");
  const auto result = RunCli({"--quiet", Group()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(Has(result.err, "project not found: Gone\\Gone.vbp")) << result.err;
  EXPECT_TRUE(testing::Exists(Path("Suite/App/Clean_App/modCommon.bas")));
}

// A context that cannot be read is named and skipped: the run goes on
// without it, and never waits on a pipe or goes round a link loop.
TEST_F(CliGroup, ABadContextIsNamedAndSkipped) {
  ASSERT_EQ(::mkfifo(Path("Pipe.vbp").c_str(), 0600), 0);
  ASSERT_TRUE(testing::MakeFolderLink("..", Path("Suite/Loop")));
  const auto result = RunCli({"--quiet", "--context", Path("Gone/Gone.vbp"), "--context",
                              Path("Pipe.vbp"), "--context", Path("Suite"), App()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(Has(result.err, "Gone.vbp")) << result.err;
  EXPECT_TRUE(Has(result.err, "Pipe.vbp")) << result.err;
  // Server, found in the folder, still counts.
  EXPECT_TRUE(Has(Common("App"), "\r\nPublic Function StartTls("));
}

TEST_F(CliGroup, OneSarifRunNamesEachResultsProject) {
  const std::string log = temp / "group.sarif";
  const auto result = RunCli({"--quiet", "--sarif", log, Group()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const Json sarif = Json::parse(ReadFile(log));
  ASSERT_EQ(sarif["runs"].size(), 1u);
  const Json& run = sarif["runs"][0];
  EXPECT_EQ(run["originalUriBaseIds"]["PROJECTROOT"]["uri"], "file://" + Path(""));
  std::set<std::string> projects;
  for (const Json& r : run["results"]) projects.insert(r["properties"]["project"]);
  EXPECT_EQ(projects, (std::set<std::string>{"Suite/App/App.vbp", "Suite/Server/Server.vbp"}));

  const std::string validator = TALLOWMERE_SARIF_VALIDATOR;
  if (!std::filesystem::exists(validator)) GTEST_SKIP() << "no SARIF validator at " << validator;
  const auto validated =
      testing::RunProgram(validator, {"validate", "--level", "Error", "Warning", "--output",
                                      temp / "validation.sarif", log});
  ASSERT_EQ(validated.exitCode, 0) << validated.out << validated.err;
  for (const Json& r : Json::parse(ReadFile(temp / "validation.sarif"))["runs"][0].value(
           "results", Json::array())) {
    EXPECT_EQ(r["ruleId"], "SARIF2005") << r.dump(2);  // no public address in a test build
  }
}

}  // namespace
}  // namespace tallowmere
