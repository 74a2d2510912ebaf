// A run as a CI step: --check turns findings into exit status 3, and
// --working-folder keeps the working copy away from the project.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::RunCli;
using Rows = std::vector<std::string>;

class CliGate : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples", temp / "examples");
  }
  std::string Billing() const { return temp / "examples/Billing/Billing.vbp"; }

  testing::TempFolder temp;
};

struct StatusCase {
  const char* name;
  Rows args;
  int status;
};

void PrintTo(const StatusCase& statusCase, std::ostream* out) { *out << statusCase.name; }

class CliCheckStatus : public CliGate, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CliCheckStatus, SaysWhetherAnythingWasFound) {
  Rows args = GetParam().args;
  args.push_back(Billing());
  EXPECT_EQ(RunCli(args).exitCode, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CliCheckStatus,
    ::testing::Values(StatusCase{"FindingsWithoutCheck", {"--quiet"}, 0},
                      StatusCase{"FindingsWithCheck", {"--quiet", "--check"}, 3},
                      StatusCase{"OnlyMadePrivate", {"--quiet", "--check", "--no-dim",
                                                     "--no-private", "--module", "Tools.bas"}, 3},
                      StatusCase{"NothingAnalysed",
                                 {"--quiet", "--check", "--no-dim", "--no-private", "--no-public"},
                                 0},
                      StatusCase{"UsageErrorStaysTwo", {"--check", "--module", "Nope.bas"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliGate, AnErrorBoxOutranksTheFindings) {
  testing::WriteFile(temp / "examples/Billing/Billing.vbp", "");
  EXPECT_EQ(RunCli({"--quiet", "--check", Billing()}).exitCode, 1);
}

// The CI step of the README: nothing is written beside the project, and the
// working copy is complete where it was asked for.
TEST_F(CliGate, AWorkingFolderElsewhereLeavesTheProjectAlone) {
  const auto before = testing::SnapshotTree(temp / "examples");
  const std::string folder = temp / "work/copy";
  std::filesystem::create_directory(temp / "work");
  const auto result = RunCli({"--json", "--check", "--working-folder", folder + "/", Billing()});
  EXPECT_EQ(result.exitCode, 3) << result.err;
  EXPECT_EQ(testing::SnapshotTree(temp / "examples"), before);
  const auto report = nlohmann::json::parse(result.out);
  EXPECT_EQ(report["working_folder"], folder);
  EXPECT_EQ(report["errors"], nlohmann::json::array());
  for (const char* name : {"Billing.vbp", "Billing.vbw", "Tools.bas", "frmInvoice.frm",
                           "frmInvoice.frx", "CInvoiceLine.cls", "modBilling.bas", "modTax.bas"}) {
    EXPECT_TRUE(testing::Exists(folder + "/" + name)) << name;
  }
}

TEST_F(CliGate, ARelativeWorkingFolderIsTakenFromWhereTheProgramRuns) {
  const auto result = RunCli({"--json", "--quiet", "--working-folder", "out", Billing()},
                             temp.Path());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(nlohmann::json::parse(result.out)["working_folder"], temp / "out");
  EXPECT_TRUE(testing::Exists(temp / "out/Tools.bas"));
}

struct ConflictCase {
  const char* name;
  const char* folder;  // below the temporary folder
  const char* said;    // stderr after "tallowmere-cli: "
};

void PrintTo(const ConflictCase& conflictCase, std::ostream* out) { *out << conflictCase.name; }

// A check in CI says what fails it, and leaves nothing behind: its working
// copy goes to a temporary folder that it removes, unless one is given.
TEST_F(CliGate, ACheckListsWhatFailsItAndKeepsNoWorkingCopy) {
  const std::string scratch = temp / "tmp";
  std::filesystem::create_directory(scratch);
  const auto before = testing::SnapshotTree(temp / "examples");
  const auto result =
      RunCli({"--check", Billing()}, "", [&] { ::setenv("TMPDIR", scratch.c_str(), 1); });
  EXPECT_EQ(result.exitCode, 3) << result.err;
  EXPECT_NE(result.out.find("\nmodTax.bas:6:15: unused Private OLD_RATE\n"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("\nWorking copy: none kept"), std::string::npos) << result.out;
  EXPECT_EQ(testing::SnapshotTree(temp / "examples"), before) << "nothing beside the project";
  EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "the temporary folder is gone";

  const auto kept = RunCli({"--check", "--working-folder", temp / "ci", Billing()});
  EXPECT_EQ(kept.exitCode, 3) << kept.err;
  EXPECT_TRUE(std::filesystem::exists(temp / "ci/modTax.bas"));
  EXPECT_NE(kept.out.find("\nWorking copy: " + (temp / "ci") + "\n"), std::string::npos)
      << kept.out;
}

// A check's verdict is the analyses' fixpoint: a Private Sub whose only
// caller is unused is listed with it, so that one cleaning until stable,
// taken back, makes the check pass.
TEST_F(CliGate, ACheckRunsTheAnalysesUntilStable) {
  testing::CopySourceTree(std::string(TALLOWMERE_FIXTURES_DIR) + "/fixpoint", temp / "fixpoint");
  const auto result = RunCli({"--quiet", "--check", temp / "fixpoint/Orders/Orders.vbp"});
  EXPECT_EQ(result.exitCode, 3) << result.err;
  for (const char* line : {"\nmodOrders.bas:23:13: unused Private ArchiveOrders\n",
                           "\nmodOrders.bas:32:13: unused Private WriteArchive\n"}) {
    EXPECT_NE(result.out.find(line), std::string::npos) << result.out;
  }
}

class CliWorkingFolderConflict : public CliGate,
                                 public ::testing::WithParamInterface<ConflictCase> {};

// The working copy's files are rewritten by the run: a folder that holds the
// user's own files is refused before anything is written.
TEST_P(CliWorkingFolderConflict, IsAUsageErrorThatTouchesNothing) {
  std::filesystem::create_directory_symlink(temp / "examples/Billing", temp / "link");
  const auto before = testing::SnapshotTree(temp.Path());
  const auto result =
      RunCli({"--check", "--working-folder", temp / GetParam().folder, Billing()});
  EXPECT_EQ(result.exitCode, 2);
  std::string said = GetParam().said;
  for (auto at = said.find('@'); at != std::string::npos; at = said.find('@')) {
    said.replace(at, 1, temp.Path());
  }
  EXPECT_EQ(result.err, "tallowmere-cli: " + said + "\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(testing::SnapshotTree(temp.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CliWorkingFolderConflict,
    ::testing::Values(
        ConflictCase{"ProjectFolder", "examples/Billing",
                     "the working folder must not be the project's folder: @/examples/Billing"},
        ConflictCase{"ProjectFolderOtherwiseSpelled", "examples/Shared/../Billing/.",
                     "the working folder must not be the project's folder: @/examples/Billing"},
        ConflictCase{"ProjectFolderThroughALink", "link",
                     "the working folder must not be the project's folder: @/link"},
        ConflictCase{"FolderOfAModule", "examples/Shared",
                     "the working folder must not hold the project's files, as it holds "
                     "@/examples/Shared/Tools.bas"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallowmere
