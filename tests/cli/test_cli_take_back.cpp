// --take-back and --undo-take-back on the built program: no new run, the
// files written said on stdout, a refusal on stderr with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::ReadFile;
using testing::RunCli;
using testing::WriteFile;

// Each test starts from a project of two modules that call each other, with an unused Dim in modA,
// already run once with the defaults so that P/Clean_P exists to take back from; a and b hold the
// user's bytes from before that run.
class CliTakeBack : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(temp / "P/P.vbp", Crlf("Type=Exe\nModule=modA; modA.bas\nModule=modB; modB.bas\n"));
    WriteFile(temp / "P/modA.bas", Crlf("Attribute VB_Name = \"modA\"\nPublic Sub Go()\n"
                                        "    Dim iSpare As Integer\n\tWork\nEnd Sub\n"));
    WriteFile(temp / "P/modB.bas", Crlf("Attribute VB_Name = \"modB\"\nPublic Sub Work()\n"
                                        "\tGo\nEnd Sub\n"));
    a = ReadFile(temp / "P/modA.bas");
    b = ReadFile(temp / "P/modB.bas");
    // Without this run there is no working copy, and --take-back would refuse as in the last test.
    ASSERT_EQ(RunCli({"--quiet", vbp}).exitCode, 0);
  }

  testing::TempFolder temp;
  // Declared after temp so that temp is built first; swapping these two members would read an
  // unbuilt folder.
  const std::string vbp = temp / "P/P.vbp";
  std::string a, b;
};

TEST_F(CliTakeBack, TakesBackWhatTheRunChangedAndUndoesIt) {
  const auto taken = RunCli({"--take-back", vbp});
  EXPECT_EQ(taken.exitCode, 0) << taken.err;
  // The error handlers went into both modules.
  EXPECT_EQ(taken.out, "Taken back: " + (temp / "P/modA.bas") + "\nTaken back: " +
                           (temp / "P/modB.bas") + "\n");
  EXPECT_EQ(ReadFile(temp / "P/modA.bas"), ReadFile(temp / "P/Clean_P/modA.bas"));
  // The user's own text is kept under "Taken back" in the working folder; --undo-take-back
  // restores it from there.
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/Taken back/modA.bas"), a);

  const auto undone = RunCli({"--undo-take-back", vbp});
  EXPECT_EQ(undone.exitCode, 0) << undone.err;
  EXPECT_EQ(undone.out, "Put back: " + (temp / "P/modA.bas") + "\nPut back: " +
                            (temp / "P/modB.bas") + "\n");
  EXPECT_EQ(ReadFile(temp / "P/modA.bas"), a);
  EXPECT_EQ(ReadFile(temp / "P/modB.bas"), b);
  // The undo has used up what was kept, so a second undo has nothing left to restore.
  EXPECT_EQ(RunCli({"--undo-take-back", vbp}).out, "Nothing was taken back; nothing to undo.\n");
}

TEST_F(CliTakeBack, OneModuleAndARefusalThatWritesNothing) {
  // "MODB.BAS" still picks modB.bas, so the name given to --module is matched regardless of case.
  const auto one = RunCli({"--take-back", "--module", "MODB.BAS", vbp});
  EXPECT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.out, "Taken back: " + (temp / "P/modB.bas") + "\n");
  EXPECT_EQ(ReadFile(temp / "P/modA.bas"), a);

  // One added line makes modA differ from what the run read, and the whole take-back is refused:
  // modB, unchanged since, is not written either.
  WriteFile(temp / "P/modA.bas", a + "' mine\r\n");
  const auto refused = RunCli({"--take-back", vbp});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "tallowmere-cli: " + (temp / "P/modA.bas") +
                             " has changed since the run read it; it keeps your changes\n"
                             "tallowmere-cli: nothing was written\n");
  EXPECT_EQ(ReadFile(temp / "P/modA.bas"), a + "' mine\r\n");
}

TEST(CliTakeBackWithoutARun, SaysThereIsNothingToTakeBackFrom) {
  testing::TempFolder temp;
  // A project that was never run, so there is no Clean_P; the refusal is a usage error (2) and
  // creates no folder.
  WriteFile(temp / "P/P.vbp", Crlf("Type=Exe\n"));
  const auto result = RunCli({"--take-back", temp / "P/P.vbp"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "tallowmere-cli: there is no working copy at " + (temp / "P/Clean_P") +
                            " to take back from\n");
  EXPECT_FALSE(std::filesystem::exists(temp / "P/Clean_P"));
}

}  // namespace
}  // namespace tallowmere
