// What the command line says about a project it cannot open, on the built
// program: the exit status, stderr word for word, and no file touched.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::RunCli;
using testing::WriteFile;

const std::string kNoCounts =
    "Dim Declarations: -\nUnused Dim Declarations: -\nPrivate Declarations: -\n"
    "Unused Private Declarations: -\nPublic Declarations: -\nUnused Public Declarations: -\n";

class CliBadInput : public ::testing::Test {
 protected:
  testing::TempFolder temp;
};

struct PathCase {
  const char* name;
  const char* path;  // below the temporary folder
  const char* said;  // stderr after "tallowmere-cli: ", before the path
};

void PrintTo(const PathCase& pathCase, std::ostream* out) { *out << pathCase.name; }

class CliProjectPath : public CliBadInput, public ::testing::WithParamInterface<PathCase> {};

// A path that is no project file is a usage error: exit 2, one line on
// stderr, nothing on stdout, and nothing made, least of all a working folder
// beside a file that was never a project.
TEST_P(CliProjectPath, IsAUsageErrorThatCreatesNothing) {
  WriteFile(temp / "Billing/modTax.bas", Crlf("Attribute VB_Name = \"modTax\"\n"));
  WriteFile(temp / "Billing/notes.txt", Crlf("Module=modTax; modTax.bas\n"));
  WriteFile(temp / "Billing/Billing.vbp.bak", Crlf("Module=modTax; modTax.bas\n"));
  ASSERT_EQ(::mkfifo((temp / "Billing/Pipe.vbp").c_str(), 0600), 0);
  std::filesystem::create_directory(temp / "Billing/Folder.vbp");
  const auto before = testing::SnapshotTree(temp.Path());
  const std::string path = temp / GetParam().path;
  const auto result = RunCli({path});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, std::string("tallowmere-cli: ") + GetParam().said + path + "\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(testing::SnapshotTree(temp.Path()), before);
  EXPECT_FALSE(testing::Exists(temp / "Billing/Clean_Billing"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CliProjectPath,
    ::testing::Values(
        PathCase{"Missing", "Billing/Billing.vbp", "project file not found: "},
        PathCase{"Folder", "Billing", "is a folder: "},
        PathCase{"FolderNamedLikeAProject", "Billing/Folder.vbp", "is a folder: "},
        PathCase{"TextFile", "Billing/notes.txt", "not a VB6 project file (.vbp): "},
        PathCase{"OtherEnding", "Billing/Billing.vbp.bak", "not a VB6 project file (.vbp): "},
        PathCase{"Pipe", "Billing/Pipe.vbp", "not a VB6 project file (.vbp): "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliBadInput, TheEndingIsTakenInAnyCase) {
  WriteFile(temp / "P/P.VBP", Crlf("Type=Exe\nModule=M; M.bas\n"));
  WriteFile(temp / "P/P.vbw", Crlf("P = 0, 0, 0, 0, C\n"));
  WriteFile(temp / "P/M.bas", Crlf("Attribute VB_Name = \"M\"\n"));
  const auto result = RunCli({"--quiet", temp / "P/P.VBP"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(testing::Exists(temp / "P/Clean_P/M.bas"));
}

// An error box while opening: exit 1, the box's two lines on stderr, the
// report with no counts, and no run.
TEST_F(CliBadInput, AnEmptyProjectFileShowsError62AndRunsNothing) {
  WriteFile(temp / "P/P.vbp", "");
  WriteFile(temp / "P/P.vbw", Crlf("P = 0, 0, 0, 0, C\n"));
  const auto result = RunCli({temp / "P/P.vbp"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Error 62 (Input past end of file) in procedure\n"
            "(ComOpenVBP_Click) of (frmTallowmere).\n");
  EXPECT_EQ(result.out, kNoCounts);
  EXPECT_EQ(testing::ReadFile(temp / "P/P.vbp"), "");
}

TEST_F(CliBadInput, AFileWhereTheWorkingFolderBelongsStopsTheOpening) {
  WriteFile(temp / "P/P.vbp", Crlf("Type=Exe\nModule=M; M.bas\n"));
  WriteFile(temp / "P/P.vbw", Crlf("P = 0, 0, 0, 0, C\n"));
  WriteFile(temp / "P/M.bas", Crlf("Attribute VB_Name = \"M\"\n"));
  WriteFile(temp / "P/Clean_P", "my notes\n");
  const auto before = testing::SnapshotTree(temp.Path());
  const auto result = RunCli({temp / "P/P.vbp"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Error 75 (Path/File access error) in procedure\n"
            "(ComOpenVBP_Click) of (frmTallowmere).\n");
  EXPECT_EQ(result.out, kNoCounts);
  EXPECT_EQ(testing::SnapshotTree(temp.Path()), before);
}

}  // namespace
}  // namespace tallowmere
