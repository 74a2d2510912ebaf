/*
 * Tests the Dim step, which finds each Dim row in a procedure whose name is not used again in that
 * procedure. It marks such a row with a '~Unused~ | prefix, or deletes it when removal is set.
 * SearchDim works on a module file in the fixture's working run and reports through that run:
 * state counts, labels, findings, progress, caption and logged errors. SearchDimText does the same
 * judging on a string and returns the new text, the declared and unused counts and the findings,
 * sending failures to a FailureLog. The error cases check that a failed run leaves the module file
 * as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "analysis_helpers.h"
#include "core/analysis/dim_analysis.h"
#include "core/steps/dim_step.h"
#include "support/form_run.h"

namespace tallowmere {
namespace {

using namespace testing_analysis;

class DimAnalysis : public AnalysisTest {};

TEST_F(DimAnalysis, MarksEachDimItsProcedureDoesNotUse) {
  AddModule("modReports.bas", Fixture("dim_reports.bas"));
  SearchDim(testing::FormRun(w), "modReports.bas", objects);
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(Get("modReports.bas"), Fixture("dim_reports.marked.bas"));
  EXPECT_EQ(w.state.DimTotal, 13);
  EXPECT_EQ(w.state.DimUnused, 5);
  EXPECT_EQ(w.LabelText(kLabDim), "13");
  EXPECT_EQ(w.LabelText(kLabUnusedDim), "5");
  ASSERT_EQ(w.findings.size(), 5u);
  const Finding first = w.findings[0];
  EXPECT_EQ(first.module, "modReports.bas");
  EXPECT_EQ(first.line, 10);
  EXPECT_EQ(first.name, "unusedCount");
  EXPECT_EQ(first.kind, "Dim");
  EXPECT_EQ(first.verdict, "unused");
  EXPECT_FALSE(first.removed);
  EXPECT_EQ(w.findings[2].name, "sql");
  EXPECT_EQ(w.findings[2].line, 28);
  EXPECT_EQ(w.findings[4].name, "line");
  EXPECT_EQ(w.findings[4].line, 38);
}

// With removal on, marked rows are deleted instead of prefixed, and the removed fixture shows that
// rows already carrying the mark go as well. The unused count and the number of findings match the
// marking run, and the first finding is flagged removed.
TEST_F(DimAnalysis, RemovesMarkedRowsAndRowsThatAlreadyCarriedTheMark) {
  SetRemove(true);
  AddModule("modReports.bas", Fixture("dim_reports.bas"));
  SearchDim(testing::FormRun(w), "modReports.bas", objects);
  EXPECT_EQ(Get("modReports.bas"), Fixture("dim_reports.removed.bas"));
  EXPECT_EQ(w.state.DimUnused, 5);
  ASSERT_EQ(w.findings.size(), 5u);
  EXPECT_TRUE(w.findings[0].removed);
}

// After the one module, the progress bar stands at 100 and the caption shows the same percentage.
TEST_F(DimAnalysis, ProgressEndsOverTheWholeFile) {
  AddModule("modReports.bas", Fixture("dim_reports.bas"));
  SearchDim(testing::FormRun(w), "modReports.bas", objects);
  EXPECT_EQ(w.ProgressValue(), 100);
  EXPECT_EQ(w.Caption(), "Tallowmere - 100 %");
}

// what names the case in failure output; total and unused are the expected declared and unused
// counts.
struct DimCase {
  const char* what;
  std::string input;
  std::string output;
  int total;
  int unused;
};

void PrintTo(const DimCase& c, std::ostream* os) { *os << c.what; }

class DimCases : public ::testing::TestWithParam<DimCase> {};

TEST_P(DimCases, RewriteTheModule) {
  // Form is the only object, so a Dim whose name contains Form is not counted as a declaration.
  const std::vector<std::string> objects = {"Form"};
  FailureLog events;
  const auto& c = GetParam();
  const AnalysisResult result = SearchDimText(c.input, InputFor("frmMain.frm", objects), events);
  EXPECT_EQ(result.text, c.output);
  EXPECT_EQ(result.declared, c.total);
  EXPECT_EQ(result.unused, c.unused);
  // None of these inputs may log a failure.
  EXPECT_TRUE(events.failed.empty());
}

// Dims outside a procedure are neither counted nor marked, and every line comes back ending in CR
// LF whatever ending it had. Marking runs row by row, and a marked row stops counting as a use: in
// Swap, a is used only on its own row, which gets marked, and that takes away the only use of b. A
// header holding its own End Sub does not close, so A runs to the next End Sub line. Without an
// End line a procedure runs to the end of the file, taking in Other's heading. Uses count in any
// letter case, and Declare lines open nothing.
INSTANTIATE_TEST_SUITE_P(
    Edges, DimCases,
    ::testing::Values(
        DimCase{"empty module", "", "", 0, 0},
        DimCase{"no procedure: every line comes back with CR LF",
                "Attribute VB_Name = \"modA\"\r\nOption Explicit\nPublic x As Long",
                Crlf({"Attribute VB_Name = \"modA\"", "Option Explicit", "Public x As Long"}), 0,
                0},
        DimCase{"a mark makes the only other use disappear",
                Crlf({"Private Sub Swap()", "    Dim a As Long: a = b", "    Dim b As Long",
                      "End Sub"}),
                Crlf({"Private Sub Swap()", "'~Unused~ |    Dim a As Long: a = b",
                      "'~Unused~ |    Dim b As Long", "End Sub"}),
                2, 2},
        DimCase{
            "a use in a comment is no use",
            Crlf({"Private Sub Calc()", "    Dim n As Long", "    ' n = 1", "End Sub"}),
            Crlf({"Private Sub Calc()", "'~Unused~ |    Dim n As Long", "    ' n = 1", "End Sub"}),
            1, 1},
        DimCase{"a name holding the form's object name is no declaration",
                Crlf({"Private Sub Calc()", "    Dim FormCount As Long", "End Sub"}),
                Crlf({"Private Sub Calc()", "    Dim FormCount As Long", "End Sub"}), 0, 0},
        DimCase{
            "a row with two names is judged by the first",
            Crlf({"Private Sub Calc()", "    Dim a As Long, b As Long", "    b = 1", "End Sub"}),
            Crlf({"Private Sub Calc()", "'~Unused~ |    Dim a As Long, b As Long", "    b = 1",
                  "End Sub"}),
            1, 1},
        DimCase{"a procedure without its End line takes in the rest of the file",
                Crlf({"Private Sub Calc()", "    Dim n As Long", "Private Sub Other()",
                      "    Dim m As Long", "    m = 2"}),
                Crlf({"Private Sub Calc()", "'~Unused~ |    Dim n As Long", "Private Sub Other()",
                      "    Dim m As Long", "    m = 2"}),
                2, 1},
        DimCase{"a header that holds its own End Sub goes on to the next end line",
                Crlf({"Private Sub A(): End Sub", "Dim z As Long", "End Sub", "Dim y As Long"}),
                Crlf({"Private Sub A(): End Sub", "'~Unused~ |Dim z As Long", "End Sub",
                      "Dim y As Long"}),
                1, 1},
        DimCase{"a Dim used once more stays",
                Crlf({"Public Function Twice(ByVal v As Long) As Long", "    Dim r As Long",
                      "    r = v * 2", "    Twice = r", "End Function"}),
                Crlf({"Public Function Twice(ByVal v As Long) As Long", "    Dim r As Long",
                      "    r = v * 2", "    Twice = r", "End Function"}),
                1, 0},
        DimCase{"a use in another letter case counts",
                Crlf({"Private Sub Calc()", "    Dim total As Long", "    TOTAL = 1", "End Sub"}),
                Crlf({"Private Sub Calc()", "    Dim total As Long", "    TOTAL = 1", "End Sub"}),
                1, 0},
        DimCase{"a Declare line opens no procedure",
                Crlf({"Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
                      "Declare Function GetVersion Lib \"kernel32\" () As Long",
                      "Dim n As Long"}),
                Crlf({"Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
                      "Declare Function GetVersion Lib \"kernel32\" () As Long",
                      "Dim n As Long"}),
                0, 0}));

// Every heading VB accepts opens a procedure whose Dims are judged, whatever
// scope words it carries.
class DimHeadings : public ::testing::TestWithParam<const char*> {};

// Builds a procedure from each heading with one unused and one used Dim, plus a Dim after the end
// line that must stay out of the count of 2.
TEST_P(DimHeadings, JudgeTheDimsOfTheProcedure) {
  const std::string heading = GetParam();
  // Sub is looked for before Property, so the end line matches the heading's kind, and any other
  // heading is closed with End Function.
  const std::string end = heading.find("Sub ") != std::string::npos        ? "End Sub"
                          : heading.find("Property ") != std::string::npos ? "End Property"
                                                                           : "End Function";
  const std::vector<std::string> objects;
  FailureLog events;
  // The use of used is tab-indented and its Dim carries a type suffix, so neither the suffix nor
  // the tab may stop the name from matching.
  const std::string input =
      Crlf({heading, "    Dim unused As Long", "    Dim used&", "\tused = 1", end, "Dim after"});
  const AnalysisResult result = SearchDimText(input, InputFor("CLedger.cls", objects), events);
  EXPECT_EQ(result.text, Crlf({heading, "'~Unused~ |    Dim unused As Long", "    Dim used&",
                               "\tused = 1", end, "Dim after"}));
  EXPECT_EQ(result.declared, 2);
  EXPECT_EQ(result.unused, 1);
  ASSERT_EQ(result.findings.size(), 1u);
  EXPECT_EQ(result.findings[0].line, 2);
}

// Sub Main is among the headings: here it opens a procedure, though GetDecls reports no name for
// it.
INSTANTIATE_TEST_SUITE_P(
    Scopes, DimHeadings,
    ::testing::Values("Function Calc() As Long", "Property Get Name() As String",
                      "Friend Function Describe() As String", "Public Static Function Next2()",
                      "Private Static Function Seed()", "Static Property Let Rate(v As Double)",
                      "    Function Indented()", "Friend Sub Reset()", "Sub Main()",
                      "Public Function Today()"));

// The module is listed but no file is added for it. The read fails with error 53 logged under
// SearchDim, and no working file is created.
TEST_F(DimAnalysis, AMissingFileShowsTheBoxAndWritesNothing) {
  w.EditModules().AddItem("modGone.bas");
  SearchDim(testing::FormRun(w), "modGone.bas", objects);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "SearchDim");
  EXPECT_EQ(w.Errors()[0].number, 53);
  EXPECT_FALSE(std::filesystem::exists(Working("modGone.bas")));
}

// The body holds the Dim and 32767 uses, so with its header and End Sub the procedure spans 32770
// lines. The scan fails with error 6, Overflow, under SearchDim, and the file is left as it was.
TEST_F(DimAnalysis, AProcedureOver32767LinesFailsAndLeavesTheFile) {
  std::string text = "Private Sub Huge()\r\n    Dim n As Long\r\n";
  for (int i = 0; i < 32767; ++i) text += "    n = n + 1\r\n";
  text += "End Sub\r\n";
  AddModule("modHuge.bas", text);
  SearchDim(testing::FormRun(w), "modHuge.bas", objects);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "SearchDim");
  EXPECT_EQ(w.Errors()[0].number, 6);
  EXPECT_EQ(w.Errors()[0].description, "Overflow");
  EXPECT_EQ(Get("modHuge.bas"), text);
}

// With view.failOnLabels set, every logged error comes from ScanProcedure. The procedures' lines
// are kept, so the file is unchanged, and no findings remain.
TEST_F(DimAnalysis, AFailedScanKeepsItsProceduresLines) {
  const std::string text = Fixture("dim_reports.bas");
  AddModule("modReports.bas", text);
  view.failOnLabels = true;
  SearchDim(testing::FormRun(w), "modReports.bas", objects);
  ASSERT_FALSE(w.Errors().empty());
  for (const auto& error : w.Errors()) EXPECT_EQ(error.procedure, "ScanProcedure");
  EXPECT_EQ(Get("modReports.bas"), text);
  EXPECT_TRUE(w.findings.empty());
}

}  // namespace
}  // namespace tallowmere
