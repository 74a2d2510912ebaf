// Taking back: the user's files written from the working copy a run left,
// only while each is as the run read it, never through a link, with a copy
// of each file replaced that an undo puts back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/folder_handle.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/run_record.h"
#include "core/run/cleaning_run.h"
#include "core/run/open_project.h"
#include "core/run/review_lines.h"
#include "core/run/take_back.h"
#include "support/links.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;
using testing::Crlf;
using testing::ReadFile;
using testing::WriteFile;

// Two modules with something unused each, one kept with LF ends as a
// checkout from version control has it, and one the run leaves alone.
class TakeBackTest : public ::testing::Test {
 protected:
  // Builds project P with three modules: modA and modC with CR LF ends, and modB under Sub with
  // bare LF ends. modA holds an unused Dim and modB an unused module variable. The original bytes
  // are saved before the project is opened. The unused-declarations run then works on the entire
  // project with formatting and error handlers off, so the unused markings are its only changes.
  void SetUp() override {
    // The project file names modB by the backslash path Sub\modB.bas; ChangedModules later reports
    // its userPath as Sub/modB.bas.
    WriteFile(temp / "P/P.vbp", Crlf("Type=Exe\nModule=modA; modA.bas\nModule=modB; Sub\\modB.bas\n"
                                     "Module=modC; modC.bas\n"));
    WriteFile(temp / "P/modA.bas", Crlf("Attribute VB_Name = \"modA\"\nPublic Sub Go()\n"
                                        "    Dim iSpare As Integer\n\tCallB\nEnd Sub\n"));
    // No Crlf here: modB keeps bare LF ends, which the take-back must keep when it writes the
    // file.
    WriteFile(temp / "P/Sub/modB.bas",
              "Attribute VB_Name = \"modB\"\nPrivate mGone As Long\nPublic Sub CallB()\n"
              "\tCallC\nEnd Sub\n");
    WriteFile(temp / "P/modC.bas", Crlf("Attribute VB_Name = \"modC\"\nPublic Sub CallC()\n"
                                        "\tGo\nEnd Sub\n"));
    // original holds the bytes as written, indexed 0 modA, 1 modB, 2 modC, for the byte-for-byte
    // comparisons after a take-back or an undo.
    for (const char* name : {"modA.bas", "Sub/modB.bas", "modC.bas"}) {
      original.push_back(ReadFile(temp / ("P/" + std::string(name))));
    }
    w.ApplyFirstStartDefaults();
    OpenProject(w, temp / "P/P.vbp");
    w.SetCheck(kEntireProject, 1);
    w.SetCheck(kFormatCode, 0);
    w.SetCheck(kErrorHandlers, 0);
    ComDetectUnusedDeclarations_Click(w);
    // ASSERT ends the test here if the run reported any error, so every later check starts from a
    // run that reported none.
    ASSERT_TRUE(w.Errors().empty());
  }
  // User gives a path in the user's project folder. Working gives a path in the run's working
  // copy, the Clean_P folder inside P beside P.vbp.
  std::string User(const std::string& name) const { return temp / ("P/" + name); }
  std::string Working(const std::string& name) const { return temp / ("P/Clean_P/" + name); }

  // Members are built in declaration order: temp first, then the view, then the form that takes
  // the view by reference in its initializer.
  testing::TempFolder temp;
  SilentFrontEnd view;
  FrmTallowmere w{view};
  std::vector<std::string> original;
};

TEST_F(TakeBackTest, TheChangedModulesAreTakenBackAndTheUndoRestoresTheBytes) {
  // Only modA and modB appear, in that order; modC has nothing unused. modA counts one line added
  // and one removed, the Dim replaced by its marked form.
  const std::vector<ChangedModule> changed = ChangedModules(w.project);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].row, "modA.bas");
  EXPECT_EQ(changed[0].added, 1);
  EXPECT_EQ(changed[0].removed, 1);
  EXPECT_EQ(changed[1].row, "modB.bas");
  EXPECT_EQ(changed[1].userPath, "Sub/modB.bas");

  // An empty list takes back every changed module; a list of row names limits it to those.
  const TakeBackOutcome outcome = TakeBack(w.project, {});
  // GoogleTest evaluates the streamed message only on failure, so front() is reached only when
  // refused is non-empty.
  EXPECT_TRUE(outcome.refused.empty()) << outcome.refused.front();
  // written lists the user paths that were written, in the order of ChangedModules.
  EXPECT_EQ(outcome.written, (std::vector<std::string>{User("modA.bas"), User("Sub/modB.bas")}));
  // modA already has the working copy's CR LF ends, so it comes back equal to the working file.
  EXPECT_EQ(ReadFile(User("modA.bas")), ReadFile(Working("modA.bas")));
  // Back in the user's line ends.
  const std::string b = ReadFile(User("Sub/modB.bas"));
  // modB's marked line ends in a bare LF and the file holds no CR, so the user's line ends are
  // kept.
  EXPECT_NE(b.find("'~~Unused~~ |Private mGone As Long\n"), std::string::npos) << b;
  EXPECT_EQ(b.find('\r'), std::string::npos);
  // modC had no change, so its bytes are left as they were.
  EXPECT_EQ(ReadFile(User("modC.bas")), original[2]);
  // The files replaced are kept, byte for byte.
  EXPECT_EQ(ReadFile(Working("Taken back/modA.bas")), original[0]);
  EXPECT_EQ(ReadFile(Working("Taken back/modB.bas")), original[1]);
  // After a take-back the user files match the working copy, so no module counts as changed.
  EXPECT_TRUE(ChangedModules(w.project).empty());

  // The undo writes both kept copies back over the user files.
  const TakeBackOutcome undone = UndoTakeBack(w.project);
  EXPECT_TRUE(undone.refused.empty());
  EXPECT_EQ(undone.written.size(), 2u);
  EXPECT_EQ(ReadFile(User("modA.bas")), original[0]);
  EXPECT_EQ(ReadFile(User("Sub/modB.bas")), original[1]);
  EXPECT_TRUE(UndoTakeBack(w.project).written.empty()) << "an undo is done once";
}

// What the Review windows show: the module whole, each line with its number
// on either side, and the finding beside the line it judged.
TEST_F(TakeBackTest, TheReviewLinesHoldTheFindingsBesideTheirLines) {
  // Six rows for modA: the five user lines, plus the marked Dim as an added row right after the
  // removed one.
  const std::vector<ReviewLine> lines = ReviewLines(w.project, w.findings, "modA.bas");
  ASSERT_EQ(lines.size(), 6u);
  struct Expected {
    ReviewLineKind kind;
    int userLine, workingLine;
    const char* text;
    const char* finding;
  };
  // A removed row carries its user line number and 0 on the working side, and an added row 0 and
  // its working number. The finding sits on the added row. One line replaced one, so numbering
  // after the change resumes at 4 on both sides.
  const Expected expected[] = {
      {ReviewLineKind::kSame, 1, 1, "Attribute VB_Name = \"modA\"", ""},
      {ReviewLineKind::kSame, 2, 2, "Public Sub Go()", ""},
      {ReviewLineKind::kRemoved, 3, 0, "    Dim iSpare As Integer", ""},
      {ReviewLineKind::kAdded, 0, 3, "'~Unused~ |    Dim iSpare As Integer",
       "unused Dim iSpare: no use found in its procedure"},
      {ReviewLineKind::kSame, 4, 4, "\tCallB", ""},
      {ReviewLineKind::kSame, 5, 5, "End Sub", ""},
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].kind, expected[i].kind);
    EXPECT_EQ(lines[i].userLine, expected[i].userLine);
    EXPECT_EQ(lines[i].workingLine, expected[i].workingLine);
    EXPECT_EQ(lines[i].text, expected[i].text);
    EXPECT_EQ(lines[i].finding, expected[i].finding);
  }
  // A row name not in the project gives no lines rather than an error.
  EXPECT_TRUE(ReviewLines(w.project, w.findings, "nowhere.bas").empty());
}

TEST_F(TakeBackTest, AFileChangedSinceTheRunIsRefusedAndNothingIsWritten) {
  // Appending a line makes modB differ from the bytes the run recorded when it read the file.
  const std::string edited = original[1] + "' a line the user added\n";
  WriteFile(User("Sub/modB.bas"), edited);
  // One refused file stops the whole take-back: modA, still unchanged, is not written either, and
  // no copy is kept under Taken back.
  const TakeBackOutcome outcome = TakeBack(w.project, {});
  EXPECT_TRUE(outcome.written.empty());
  ASSERT_EQ(outcome.refused.size(), 1u);
  EXPECT_EQ(outcome.refused[0],
            User("Sub/modB.bas") + " has changed since the run read it; it keeps your changes");
  EXPECT_EQ(ReadFile(User("modA.bas")), original[0]);
  EXPECT_EQ(ReadFile(User("Sub/modB.bas")), edited);
  EXPECT_FALSE(fs::exists(Working("Taken back/modA.bas")));
  // The one module alone goes.
  EXPECT_EQ(TakeBack(w.project, {"modA.bas"}).written,
            (std::vector<std::string>{User("modA.bas")}));
}

// modA is replaced by a link to a file outside the project holding the very same bytes, so the
// link itself, not changed content, is what gets refused.
TEST_F(TakeBackTest, ALinkInPlaceOfAUsersFileIsRefused) {
  const std::string target = temp / "elsewhere.bas";
  WriteFile(target, original[0]);
  fs::remove(User("modA.bas"));
  // MakeLink can fail where links are not allowed; the test is then skipped, not failed.
  if (!testing::MakeLink(target, User("modA.bas"))) GTEST_SKIP() << "no links here";
  const TakeBackOutcome outcome = TakeBack(w.project, {"modA.bas"});
  EXPECT_TRUE(outcome.written.empty());
  ASSERT_EQ(outcome.refused.size(), 1u);
  EXPECT_EQ(outcome.refused[0],
            User("modA.bas") + " is a link or no plain file, which is never written through");
  // The link's target keeps its bytes, and the link stays in place.
  EXPECT_EQ(ReadFile(target), original[0]);
  EXPECT_TRUE(fs::is_symlink(User("modA.bas")));
}

TEST_F(TakeBackTest, AnUndoRefusesAFileChangedSinceItWasTakenBack) {
  // ASSERT, so the undo below has a completed take-back to work on.
  ASSERT_EQ(TakeBack(w.project, {}).written.size(), 2u);
  // Rewriting modA after the take-back makes it differ from what the take-back wrote.
  WriteFile(User("modA.bas"), "edited again\r\n");
  const TakeBackOutcome undone = UndoTakeBack(w.project);
  EXPECT_TRUE(undone.written.empty());
  ASSERT_EQ(undone.refused.size(), 1u);
  EXPECT_EQ(undone.refused[0],
            User("modA.bas") + " has changed since it was taken back; it keeps your changes");
  // modB still holds the taken-back text: one refused file stops the undo for every file, as it
  // does for TakeBack.
  EXPECT_NE(ReadFile(User("Sub/modB.bas")), original[1]) << "nothing put back";
}

// The command line takes back without the window's model: from the working
// copy an earlier opening left, found again by the project file alone.
TEST_F(TakeBackTest, AWorkingCopyIsFoundAgainWithoutOpeningTheProject) {
  w.project.files.Clear();  // lets go of the working folder's lock
  // A fresh Project is attached from the project path alone, with an empty second argument.
  Project again;
  // An empty string back means the working copy was found, and the attached project sees the same
  // two changed modules.
  EXPECT_EQ(AttachWorkingCopy(User("P.vbp"), "", again), "");
  EXPECT_EQ(ChangedModules(again).size(), 2u);
  Project none;
  // For a project with no Clean_Q folder, the returned text names the folder that was looked for.
  EXPECT_EQ(AttachWorkingCopy(temp / "Q/Q.vbp", "", none),
            "there is no working copy at " + (temp / "Q/Clean_Q") + " to take back from");
}

// FileRecordsText and ParseFileRecords round-trip. Lines that don't parse are passed over: a
// non-numeric third field, only two fields, or an empty first field, so this input gives no
// records at all.
TEST(RunRecord, ReadsBackWhatItWritesAndPassesOverTheRest) {
  const FileRecords records = {{"modA.bas", "modA.bas", 12, ContentHash("Attribute...")},
                               {"Tools.bas", "../Shared/Tools.bas", 0, ContentHash("")}};
  EXPECT_EQ(ParseFileRecords(FileRecordsText(records)), records);
  EXPECT_EQ(ParseFileRecords("a\tb\tx\th\r\nonly two\tfields\r\n\tpath\t1\th\r\n"), FileRecords{});
  EXPECT_NE(ContentHash("a"), ContentHash("b"));
  // A text differing from the recorded one in a single byte, abd for abc, no longer matches.
  EXPECT_TRUE(Matches({"r", "p", 3, ContentHash("abc")}, "abc"));
  EXPECT_FALSE(Matches({"r", "p", 3, ContentHash("abc")}, "abd"));
}

}  // namespace
}  // namespace tallowmere
