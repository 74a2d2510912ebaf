// What the command line says about a project it cannot open, on the built
// program: the exit status, stderr word for word, and no file touched.
#include <gtest/gtest.h>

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

// A path that is no project file is a usage error: exit 2, one line on
// stderr, nothing on stdout, and no working folder made.
TEST_F(CliBadInput, AProjectFileThatDoesNotExistIsAUsageError) {
  WriteFile(temp / "Billing/modTax.bas", Crlf("Attribute VB_Name = \"modTax\"\n"));
  for (const std::string& path : {temp / "Billing/Billing.vbp", temp / "Billing"}) {
    const auto before = testing::SnapshotTree(temp.Path());
    const auto result = RunCli({path});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "tallowmere-cli: project file not found: " + path + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(testing::SnapshotTree(temp.Path()), before);
    EXPECT_FALSE(testing::Exists(temp / "Billing/Clean_Billing"));
  }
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
