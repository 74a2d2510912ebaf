/*
 * Tests the analysis that counts a module's Private declarations, finds the ones nothing else in
 * the module uses, and marks or removes them together with their procedure blocks. The fixture
 * tests run SearchPrivate through a form run on fixture files. They check the rewritten file, the
 * totals kept in state and shown on the labels, and the findings list. The parameterised cases
 * call SearchPrivateText directly on text and compare the rewritten text and the two totals. The
 * remaining tests cover Sub Main, WithEvents handlers whose objects come from the first cleaning,
 * and three failures, each of which leaves the module file as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_helpers.h"
#include "core/analysis/marks.h"
#include "core/analysis/private_analysis.h"
#include "core/prepare/first_cleaning.h"
#include "core/steps/private_step.h"
#include "support/form_run.h"

namespace tallowmere {
namespace {

using namespace testing_analysis;

// Fixture on AnalysisTest that gives each test a form run `w`, its view, and the module files it
// reads and rewrites.
class PrivateAnalysis : public AnalysisTest {
 protected:
  // The object names the first cleaning collects for the customer form.
  void CustomerForm() {
    SetObjects({"Form", "frmCustomer", "txtName", "cmdSave", "tmrRefresh", "mConn"});
    // The module is registered under the same name that the tests later pass to SearchPrivate, so
    // Get reads the rewritten copy back.
    AddModule("frmCustomer.frm", Fixture("private_customer.frm"));
  }
};

TEST_F(PrivateAnalysis, MarksUnusedDeclarationsWithTheirBlocks) {
  CustomerForm();
  SearchPrivate(testing::FormRun(w), "frmCustomer.frm", objects);
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(Get("frmCustomer.frm"), Fixture("private_customer.marked.frm"));
  // The same two totals reach both the state and the labels: 12 declarations, of which 5 are
  // unused.
  EXPECT_EQ(w.state.PrivateTotal, 12);
  EXPECT_EQ(w.state.PrivateUnused, 5);
  EXPECT_EQ(w.LabelText(kLabPrivate), "12");
  EXPECT_EQ(w.LabelText(kLabUnusedPrivate), "5");
  ASSERT_EQ(w.findings.size(), 5u);
  // The findings follow their order in the module, so the expected rows ascend: 35, 37, 39, 48,
  // 77.
  const std::vector<std::pair<std::string, int>> expected = {
      {"UNUSED_LIMIT", 35}, {"mLoadedAt", 37},   {"GetTickCount", 39},
      {"TUnusedRow", 48},   {"ResetFields", 77},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(w.findings[i].name, expected[i].first);
    EXPECT_EQ(w.findings[i].line, expected[i].second);
    EXPECT_EQ(w.findings[i].kind, "Private");
    EXPECT_EQ(w.findings[i].verdict, "unused");
    // SetRemove(true) is not called here, so the five declarations are only marked and no finding
    // records a removal.
    EXPECT_FALSE(w.findings[i].removed);
  }
}

TEST_F(PrivateAnalysis, RemovesEveryModuleMarkButNotTheDimMark) {
  // With removal set, the same five declarations are counted as unused. The file must match the
  // removed fixture instead of the marked one.
  SetRemove(true);
  CustomerForm();
  SearchPrivate(testing::FormRun(w), "frmCustomer.frm", objects);
  EXPECT_EQ(Get("frmCustomer.frm"), Fixture("private_customer.removed.frm"));
  EXPECT_EQ(w.state.PrivateUnused, 5);
  EXPECT_TRUE(w.findings.at(0).removed);
}

TEST(PrivateDeclarations, HoldNamesRowsAndUses) {
  const std::vector<std::string> objects = {"Form",    "frmCustomer", "txtName",
                                            "cmdSave", "tmrRefresh",  "mConn"};
  FailureLog events;
  // SearchPrivateText works on text alone, with no form run: failures go to `events`, and the
  // result holds the rewritten text and the totals.
  const auto result = SearchPrivateText(Fixture("private_customer.frm"),
                                        InputFor("frmCustomer.frm", objects), events);
  ASSERT_TRUE(result.has_value());
  const Declarations& declared = result->declarations;
  // Declarations keeps three parallel vectors with one entry per declaration: its name, its row
  // and its count of uses. For example, entry 0 is MAX_NAME at row 33 with 2 uses.
  ASSERT_EQ(declared.names.size(), 12u);
  ASSERT_EQ(declared.rows.size(), 12u);
  ASSERT_EQ(declared.uses.size(), 12u);
  EXPECT_EQ(declared.names[0], "MAX_NAME");
  EXPECT_EQ(declared.rows[0], 33);
  EXPECT_EQ(declared.uses[0], 2);
  EXPECT_EQ(declared.names[2], "mDirty");
  EXPECT_EQ(declared.uses[2], 7);
  EXPECT_EQ(declared.names[11], "Recount");
  EXPECT_EQ(declared.uses[11], 2);
  EXPECT_EQ(result->declared, 12);
  EXPECT_EQ(result->unused, 5);
  EXPECT_TRUE(events.failed.empty());
}

struct PrivateCase {
  const char* what;
  std::string input;
  std::string output;
  int total;
  int unused;
};

// gtest prints a parameter through PrintTo, so a failing case is named by its `what` text instead
// of a byte dump.
void PrintTo(const PrivateCase& c, std::ostream* os) { *os << c.what; }

class PrivateCases : public ::testing::TestWithParam<PrivateCase> {};

TEST_P(PrivateCases, RewriteTheModule) {
  // A class module, CTally.cls, whose only collected object name is "Class".
  const std::vector<std::string> objects = {"Class"};
  FailureLog events;
  const auto& c = GetParam();
  const auto result = SearchPrivateText(c.input, InputFor("CTally.cls", objects), events);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->text, c.output);
  EXPECT_EQ(result->declared, c.total);
  EXPECT_EQ(result->unused, c.unused);
  EXPECT_TRUE(events.failed.empty());
}

// Read from the expected outputs: a block's first row gets the Unused mark, and every later row up
// to the closer gets a tilde mark of the same width. The last line break is dropped. In the
// bare-Const case, AFTER follows a procedure and is neither counted nor marked, so the total of 2
// is MAX_ROWS and IDLE&. In the standard module, OLD_KEY carries a keep comment and stays, and
// NO_KEY alone is marked. An Enum is not counted at all, while an Event is counted but kept when
// it is raised.
INSTANTIATE_TEST_SUITE_P(
    Edges, PrivateCases,
    ::testing::Values(
        PrivateCase{"empty module", "", "", 0, 0},
        PrivateCase{"no declaration: the same rows without the last line break",
                    Crlf({"Option Explicit", "", "Public Sub Go()", "End Sub"}),
                    "Option Explicit\r\n\r\nPublic Sub Go()\r\nEnd Sub", 0, 0},
        PrivateCase{"a block without closer runs to the end of the module",
                    Crlf({"Option Explicit", "Private Sub Orphan()", "    x = 1", "Sub Tail()",
                          "    y = 2"}),
                    "Option Explicit\r\n'~~Unused~~ |Private Sub Orphan()\r\n"
                    "'~~~~~~~~~~ |    x = 1\r\n'~~~~~~~~~~ |Sub Tail()\r\n'~~~~~~~~~~ |    y = 2",
                    1, 1},
        PrivateCase{
            "any closer closes any block",
            Crlf({"Private Function Orphan() As Long", "End Property", "Sub Tail()", "End Sub"}),
            "'~~Unused~~ |Private Function Orphan() As Long\r\n"
            "'~~~~~~~~~~ |End Property\r\nSub Tail()\r\nEnd Sub",
            1, 1},
        PrivateCase{"a declaration used once elsewhere stays",
                    Crlf({"Private mCount As Long", "Public Sub Add()", "    mCount = mCount + 1",
                          "End Sub"}),
                    "Private mCount As Long\r\nPublic Sub Add()\r\n    mCount = mCount + 1\r\n"
                    "End Sub",
                    1, 0},
        PrivateCase{"a Declare Sub is no block",
                    Crlf({"Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
                          "Public Sub Go()", "End Sub"}),
                    "'~~Unused~~ |Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As "
                    "Long)\r\nPublic Sub Go()\r\nEnd Sub",
                    1, 1},
        PrivateCase{
            "marking comes after counting: a use inside a marked block still counts",
            Crlf({"Private mTotal As Long", "Private Sub Unused()", "    mTotal = 0", "End Sub"}),
            "Private mTotal As Long\r\n'~~Unused~~ |Private Sub Unused()\r\n"
            "'~~~~~~~~~~ |    mTotal = 0\r\n'~~~~~~~~~~ |End Sub",
            2, 1},
        PrivateCase{"a Const without a scope word is private at the module level only",
                    Crlf({"Const MAX_ROWS = 100", "\tConst IDLE& = 5", "Public Sub Go()",
                          "    Const LOCAL_ONLY = 1", "    Debug.Print MAX_ROWS", "End Sub",
                          "Const AFTER = 2"}),
                    "Const MAX_ROWS = 100\r\n'~~Unused~~ |\tConst IDLE& = 5\r\nPublic Sub Go()\r\n"
                    "    Const LOCAL_ONLY = 1\r\n    Debug.Print MAX_ROWS\r\nEnd Sub\r\n"
                    "Const AFTER = 2",
                    2, 1},
        PrivateCase{"a Const without a scope word in a standard module",
                    Crlf({"Attribute VB_Name = \"modLimits\"", "Const KEY$ = \"Software\"",
                          "Const OLD_KEY = \"Old\" ' tallowmere: keep", "Const NO_KEY = \"\"",
                          "Private Function Root() As String", "\tRoot = KEY", "End Function"}),
                    "Attribute VB_Name = \"modLimits\"\r\nConst KEY$ = \"Software\"\r\n"
                    "Const OLD_KEY = \"Old\" ' tallowmere: keep\r\n'~~Unused~~ |Const NO_KEY = \"\"\r\n"
                    "Private Function Root() As String\r\n\tRoot = KEY\r\nEnd Function",
                    4, 1},
        PrivateCase{"an Enum heading is left alone, members and all",
                    Crlf({"Private Enum eState", "    esIdle", "End Enum"}),
                    "Private Enum eState\r\n    esIdle\r\nEnd Enum", 0, 0},
        PrivateCase{
            "an event raised elsewhere is left alone",
            Crlf({"Private Event Changed()", "Private Sub Touch()", "    RaiseEvent Changed",
                  "End Sub", "Public Sub Go()", "    Touch", "End Sub"}),
            "Private Event Changed()\r\nPrivate Sub Touch()\r\n    RaiseEvent Changed\r\n"
            "End Sub\r\nPublic Sub Go()\r\n    Touch\r\nEnd Sub",
            1, 0},
        PrivateCase{"a name holding _Error is used like any other",
                    Crlf({"Private c_ErrorSave As Long", "Public Sub Go()",
                          "    c_ErrorSave = Err.Number", "End Sub"}),
                    "Private c_ErrorSave As Long\r\nPublic Sub Go()\r\n"
                    "    c_ErrorSave = Err.Number\r\nEnd Sub",
                    1, 0},
        PrivateCase{
            "a closer indented by a tab ends the block",
            Crlf({"Private Sub Unused()", "\tx = 1", "\tEnd Sub", "Public Sub Go()", "End Sub"}),
            "'~~Unused~~ |Private Sub Unused()\r\n'~~~~~~~~~~ |\tx = 1\r\n"
            "'~~~~~~~~~~ |\tEnd Sub\r\nPublic Sub Go()\r\nEnd Sub",
            1, 1},
        PrivateCase{"a use after a string literal that holds an apostrophe counts",
                    Crlf({"Private mUser As String", "Public Sub Greet()",
                          "    MsgBox \"Don't forget: \" & mUser", "End Sub"}),
                    "Private mUser As String\r\nPublic Sub Greet()\r\n"
                    "    MsgBox \"Don't forget: \" & mUser\r\nEnd Sub",
                    1, 0},
        PrivateCase{"a use in another letter case counts, as VB reads it",
                    Crlf({"Private FileData() As Byte", "Private Const c_k_password = \"x\"",
                          "Public Sub Load(ByVal i As Long)", "    fileData(i) = Asc(C_K_Password)",
                          "End Sub"}),
                    "Private FileData() As Byte\r\nPrivate Const c_k_password = \"x\"\r\n"
                    "Public Sub Load(ByVal i As Long)\r\n    fileData(i) = Asc(C_K_Password)\r\n"
                    "End Sub",
                    2, 0},
        PrivateCase{
            "Option Private Module declares nothing and keeps the module's scope",
            Crlf({"Option Explicit", "Option Private Module", "Public Sub Go()", "End Sub"}),
            "Option Explicit\r\nOption Private Module\r\nPublic Sub Go()\r\nEnd Sub", 0, 0}));

// A Private Sub Main is kept where the program may start from it, and
// judged as any procedure where the project starts from a form.
TEST(PrivateSubMain, IsJudgedOnlyWhereTheProgramDoesNotStartThere) {
  const std::string text = Crlf({"Private Sub Main()", "\tBeep", "End Sub"});
  // The same text is run under both settings. Only kJudged makes the unused Main count, so the
  // text then begins with the mark.
  for (const SubMain subMain : {SubMain::kStarts, SubMain::kJudged}) {
    AnalysisInput input = InputFor("modMain.bas", {});
    input.subMain = subMain;
    FailureLog events;
    const auto result = SearchPrivateText(text, input, events);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->unused, subMain == SubMain::kJudged ? 1 : 0);
    // starts_with on std::string needs C++20.
    EXPECT_EQ(result->text.starts_with(kUnusedMark), subMain == SubMain::kJudged);
  }
}

// The handlers of a WithEvents variable are never judged, however the
// declaration is spaced, and the other procedures still are: the first
// cleaning's objects go to the analysis as in a run.
class WithEventsHandlers : public ::testing::TestWithParam<const char*> {};

TEST_P(WithEventsHandlers, StayAndTheRestIsJudged) {
  // A class module holding the WithEvents line under test, a handler for its variable, and an
  // uncalled Orphan that must still be marked.
  const std::string module = Crlf({"Attribute VB_Name = \"CPoller\"", "Option Explicit",
                                   GetParam(), "Private Sub mTimer_Tick()", "    Poll",
                                   "End Sub", "Private Sub Orphan()", "End Sub"});
  FailureLog events;
  RowTable objects;
  // The first cleaning fills `objects` while it rewrites the text. Its Rows() become the
  // analysis's object names, so the handler is recognised the same way as in a run.
  const std::string cleaned =
      FirstCleaningText(module, CleaningInput{"CPoller.cls"}, events, objects);
  const auto result =
      SearchPrivateText(cleaned, InputFor("CPoller.cls", objects.Rows()), events);
  ASSERT_TRUE(result.has_value());
  // Searching with the preceding CRLF proves that the handler's line starts unmarked, not merely
  // that the text appears somewhere.
  EXPECT_NE(result->text.find("\r\nPrivate Sub mTimer_Tick()"), std::string::npos);
  EXPECT_NE(result->text.find("'~~Unused~~ |Private Sub Orphan()"), std::string::npos);
  EXPECT_TRUE(events.failed.empty());
}

// The last value embeds a CRLF: a bare "Private WithEvents  " line stands before the real
// declaration and must not spoil it.
INSTANTIATE_TEST_SUITE_P(Spacing, WithEventsHandlers,
                         ::testing::Values("\tPrivate WithEvents mTimer As CTimer",
                                           "Private WithEvents  mTimer As CTimer",
                                           "Private WithEvents\tmTimer As CTimer",
                                           "Private WithEvents mTimer As CTimer",
                                           "Private WithEvents  \r\n"
                                           "Private WithEvents mTimer As CTimer"));

TEST_F(PrivateAnalysis, AModuleOver32767LinesFailsAndLeavesTheFile) {
  std::string text;
  // 32768 rows is one more than 32767. SearchPrivate fails with error 6, the number the progress
  // tests read as Overflow.
  for (int i = 0; i < 32768; ++i) text += "Private v" + std::to_string(i) + " As Long\r\n";
  AddModule("modHuge.bas", text);
  SearchPrivate(testing::FormRun(w), "modHuge.bas", objects);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "SearchPrivate");
  EXPECT_EQ(w.Errors()[0].number, 6);
  EXPECT_EQ(Get("modHuge.bas"), text);
}

TEST_F(PrivateAnalysis, AFailedScanLeavesEveryLine) {
  CustomerForm();
  // With failOnLabels set, the failure is reported from ScanPrivate. Neither the file nor the
  // findings are touched, so no marks are half-written.
  view.failOnLabels = true;
  SearchPrivate(testing::FormRun(w), "frmCustomer.frm", objects);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "ScanPrivate");
  EXPECT_EQ(Get("frmCustomer.frm"), Fixture("private_customer.frm"));
  EXPECT_TRUE(w.findings.empty());
}

TEST_F(PrivateAnalysis, AMissingFileShowsTheBox) {
  SearchPrivate(testing::FormRun(w), "modGone.bas", objects);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "SearchPrivate");
  EXPECT_EQ(w.Errors()[0].number, 53);
  // ErrorBoxText builds the message box text from the failure and the failing procedure: number,
  // description, procedure, then the form name.
  EXPECT_EQ(ErrorBoxText(MakeFailure(VbError::kFileNotFound), w.Errors()[0].procedure),
            "Error 53 (File not found) in procedure\r\n(SearchPrivate) of (frmTallowmere).");
}

}  // namespace
}  // namespace tallowmere
