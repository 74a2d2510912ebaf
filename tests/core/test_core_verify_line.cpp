/*
 * Tests VerifyLine, which splits a declaration of several names into one declaration per name,
 * turns a module-level Dim into Private and moves statements joined by a colon onto their own
 * line. It also tests the IsText and IsInProced predicates and the order of the declaration
 * keyword table. Each parameterised case builds a silent front end, the form, a form run and step
 * events, calls VerifyLine with the form state's line break, and also checks that the form
 * recorded no error. Expected results spell each line break as "|", which WithBreaks turns into
 * "\r\n", so these cases expect the state's LineBreak to be "\r\n".
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "core/form/frm_tallowmere.h"
#include "core/prepare/declaration_types.h"
#include "core/prepare/line_verification.h"
#include "core/stage_api/stage_events.h"
#include "support/form_run.h"
#include "core/steps/step_events.h"

namespace tallowmere {
namespace {

// One row of the VerifyLine tables; moduleLevel is passed as VerifyLine's second argument, and
// name doubles as the gtest test name through CaseName.
struct VerifyCase {
  const char* name;
  std::string line;
  bool moduleLevel;
  std::string expected;  // lines separated by "|" for LineBreak
};

// Lets gtest print a failing parameter by its name alone rather than dumping the struct's bytes.
void PrintTo(const VerifyCase& c, std::ostream* os) { *os << c.name; }

// Takes its argument by value so it can rewrite the copy and return it.
std::string WithBreaks(std::string text) {
  // The search resumes at at + 2 because the two-character "\r\n" now fills the spot; e.g. "a|b|c"
  // becomes "a\r\nb|c" after the first pass, and the next search from index 3 finds the second "|"
  // at index 4.
  for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) {
    text.replace(at, 1, "\r\n");
  }
  return text;
}

// Fixture for the tables below; every INSTANTIATE_TEST_SUITE_P with this class runs
// GivesTheExpectedLines over its own rows.
class VerifyLineTable : public ::testing::TestWithParam<VerifyCase> {};

// Besides the returned text, the test requires that no case raised an error through the step
// events.
TEST_P(VerifyLineTable, GivesTheExpectedLines) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  testing::FormRun run(w);
  StepEvents events(run);
  // Copied because VerifyLine takes the line by reference and rewrites it in place, as
  // TheDimReplacementReachesTheCallersLine shows.
  std::string line = GetParam().line;
  EXPECT_EQ(VerifyLine(line, GetParam().moduleLevel, w.state.LineBreak, events),
            WithBreaks(GetParam().expected));
  EXPECT_TRUE(w.Errors().empty());
}

// Gives gtest each row's name as the test name suffix; gtest requires these to be unique within an
// instantiation and made only of letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<VerifyCase>& info) { return info.param.name; }

// Rows where the line changes: at module level Dim becomes Private, inside a procedure it stays
// Dim, and other keywords such as Private Const, Static and Private WithEvents are repeated whole
// on each split line. Only the first split line keeps the original indent, e.g. "    Dim i As
// Long, j As Long" gives "    Dim i As Long" and then "Dim j As Long".
INSTANTIATE_TEST_SUITE_P(
    InAndOutOfProcedures, VerifyLineTable,
    ::testing::Values(
        VerifyCase{"TwoNamesInAProcedure", "Dim a, b", false, "Dim a|Dim b"},
        VerifyCase{"TwoNamesAtModuleLevel", "Dim a, b", true, "Private a|Private b"},
        VerifyCase{"ModuleLevelWithoutComma", "Dim mName As String", true,
                   "Private mName As String"},
        VerifyCase{"IndentedLocal", "    Dim i As Long, j As Long", false,
                   "    Dim i As Long|Dim j As Long"},
        // "Dim " is replaced only as a word.
        VerifyCase{"NameEndingInDim", "Dim xDim As Long, yDim As Long", true,
                   "Private xDim As Long|Private yDim As Long"},
        VerifyCase{"AccentedNameEndingInDim",
                   "Dim cl\xE9"
                   "Dim As Long",
                   true,
                   "Private cl\xE9"
                   "Dim As Long"},
        // A comment and a string keep their words: a procedure marked unused
        // stands at the module's level, its Dim lines in comments behind the
        // mark.
        VerifyCase{"DimInATrailingComment", "Dim a As Long ' Dim b", true,
                   "Private a As Long ' Dim b"},
        VerifyCase{"DimInACommentLine", "'    Dim rs As Recordset", true,
                   "'    Dim rs As Recordset"},
        VerifyCase{"DimInAString", "Dim a As String: Const HINT = \"Dim x\"", true,
                   "Private a As String|Const HINT = \"Dim x\""},
        VerifyCase{"InsideAProcedureDimStays", "Dim a As Long", false, "Dim a As Long"},
        VerifyCase{"ConstKeepsTheWholeKeyword", "Private Const A = 1, B = 2", false,
                   "Private Const A = 1|Private Const B = 2"},
        VerifyCase{"PublicConst", "Public Const MAX_ROWS = 100, MAX_COLS = 26", true,
                   "Public Const MAX_ROWS = 100|Public Const MAX_COLS = 26"},
        VerifyCase{"Static", "    Static calls As Long, last As Date", false,
                   "    Static calls As Long|Static last As Date"},
        VerifyCase{"PrivateWithEvents", "Private WithEvents a As CA, WithEvents b As CB", true,
                   "Private WithEvents a As CA|Private WithEvents b As CB"}),
    CaseName);

// Rows returned exactly as given: parameter lists, Declare and Event signatures, a keyword behind
// a comment, a comma inside a string and ReDim all have commas that separate no declared names.
INSTANTIATE_TEST_SUITE_P(
    LinesThatStayWhole, VerifyLineTable,
    ::testing::Values(
        VerifyCase{"ParameterList", "Private Sub F(a, b)", false, "Private Sub F(a, b)"},
        VerifyCase{"DeclareWithQuotedLibrary",
                   "Private Declare Function GetPrivateProfileString Lib \"kernel32\" Alias "
                   "\"GetPrivateProfileStringA\" (ByVal lpApplicationName As String, ByVal "
                   "lpKeyName As Any) As Long",
                   true,
                   "Private Declare Function GetPrivateProfileString Lib \"kernel32\" Alias "
                   "\"GetPrivateProfileStringA\" (ByVal lpApplicationName As String, ByVal "
                   "lpKeyName As Any) As Long"},
        VerifyCase{"EventWithParameters", "Public Event Changed(ByVal a As Long, ByVal b As Long)",
                   true, "Public Event Changed(ByVal a As Long, ByVal b As Long)"},
        VerifyCase{"CommentBeforeTheKeyword", "x = 1 ' Const a, b", false, "x = 1 ' Const a, b"},
        VerifyCase{"NoKeyword", "Debug.Print a, b", false, "Debug.Print a, b"},
        VerifyCase{"StringBeforeTheComma", "Const SEP = \"a, b\"", false, "Const SEP = \"a, b\""},
        VerifyCase{"ReDimIsNoDim", "ReDim a(5), b(6)", false, "ReDim a(5), b(6)"}),
    CaseName);

// The split keeps array bounds, string literals and comments whole, and the
// keyword must stand as a word.
INSTANTIATE_TEST_SUITE_P(
    SplitPoints, VerifyLineTable,
    ::testing::Values(
        VerifyCase{"BoundsAfterTheComma", "Dim a As Long, b(5) As Long", false,
                   "Dim a As Long|Dim b(5) As Long"},
        VerifyCase{"TwoDimensionalBoundsAfterTheComma", "Dim a As Long, b(1 To 2, 3 To 4) As Long",
                   false, "Dim a As Long|Dim b(1 To 2, 3 To 4) As Long"},
        VerifyCase{"StringAfterTheDeclarations", "Dim a As Long, s As String: s = \"x, y\"", false,
                   "Dim a As Long|Dim s As String|s = \"x, y\""},
        VerifyCase{"CommentAfterTheDeclarations", "Dim a As Long, b As Long ' totals, counts",
                   false, "Dim a As Long|Dim b As Long ' totals, counts"},
        VerifyCase{"KeywordAsTheEndOfAName", "Dim numFunction As Single, denFunction As Single",
                   false, "Dim numFunction As Single|Dim denFunction As Single"},
        VerifyCase{"NameEndingInType", "Dim r As Long, aType As Integer", false,
                   "Dim r As Long|Dim aType As Integer"},
        // A line that begins with its declaration is split whatever its
        // brackets, strings and comment hold before the first comma.
        VerifyCase{"BoundsBeforeTheComma", "Dim a(1 To 5), b As Long", false,
                   "Dim a(1 To 5)|Dim b As Long"},
        VerifyCase{"MatrixBeforeTheComma", "    Dim m(1 To 3, 1 To 3) As Double, n As Long", false,
                   "    Dim m(1 To 3, 1 To 3) As Double|Dim n As Long"},
        VerifyCase{"StringsOnBothSides", "Private Const A = \"x\", B = \"y\"", true,
                   "Private Const A = \"x\"|Private Const B = \"y\""},
        VerifyCase{"KeywordInTheComment", "Dim r As Long, c As Long ' Private copy", false,
                   "Dim r As Long|Dim c As Long ' Private copy"},
        VerifyCase{"FixedLengthString", "Static sKey As String * 8, n%", false,
                   "Static sKey As String * 8|Static n%"}),
    CaseName);

// Statements joined to a declaration by a colon go on a line of their own at
// the declaration's indent, so that neither the split of its names nor the
// marking of an unused name reaches them.
INSTANTIATE_TEST_SUITE_P(
    StatementsAfterADeclaration, VerifyLineTable,
    ::testing::Values(
        VerifyCase{"CallWithArguments", "    Dim x As Long: MsgBox \"Done\", vbInformation", false,
                   "    Dim x As Long|    MsgBox \"Done\", vbInformation"},
        VerifyCase{"LoopOnOneLine", "\tDim i As Integer: For i = 1 To 3: Debug.Print i, i * 2: Next",
                   false, "\tDim i As Integer|\tFor i = 1 To 3: Debug.Print i, i * 2: Next"},
        VerifyCase{"SuffixedNames", "    Dim n%, d#: n = 1: d = 2.5", false,
                   "    Dim n%|Dim d#|    n = 1: d = 2.5"},
        VerifyCase{"ModuleLevel", "Dim mCount As Long: Dim mName As String", true,
                   "Private mCount As Long|Private mName As String"},
        VerifyCase{"StaticAndAssignment", "    Static busy As Boolean: If busy Then Exit Sub",
                   false, "    Static busy As Boolean|    If busy Then Exit Sub"},
        VerifyCase{"ColonInAString", "Const MSG = \"Note: x\", B = 1: Debug.Print MSG", false,
                   "Const MSG = \"Note: x\"|Const B = 1|Debug.Print MSG"},
        VerifyCase{"ColonInTheComment", "Dim r As Long ' note: r, c", false,
                   "Dim r As Long ' note: r, c"},
        VerifyCase{"DateLiteral", "Private Const START = #12:30:00 PM#", true,
                   "Private Const START = #12:30:00 PM#"},
        VerifyCase{"NamedArgument", "Dim n As Long: n = Calc(a:=1, b:= 2)", false,
                   "Dim n As Long|n = Calc(a:=1, b:= 2)"},
        VerifyCase{"NothingAfterTheColon", "Dim n As Long: ", false, "Dim n As Long: "},
        VerifyCase{"StatementBeforeTheDeclaration", "x = 1: Dim y As Long", false,
                   "x = 1: Dim y As Long"},
        VerifyCase{"ProcedureHeader", "Private Sub Tick(): n = n + 1", false,
                   "Private Sub Tick(): n = n + 1"}),
    CaseName);

// The caller's line gets only the Dim-to-Private replacement, not the split: "Dim a, b" at module
// level is left as "Private a, b", while the split lines are the return value, which this test
// ignores.
TEST(VerifyLineInPlace, TheDimReplacementReachesTheCallersLine) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  testing::FormRun run(w);
  StepEvents events(run);
  std::string line = "Dim a, b";
  // The return value is dropped; only the in-place effect on line is checked here.
  VerifyLine(line, true, w.state.LineBreak, events);
  EXPECT_EQ(line, "Private a, b");
}

// A text padded by a space at each end, with the expected results of IsText and IsInProced for it.
struct PredicateCase {
  std::string text;
  bool isText;
  bool isInProced;
};

void PrintTo(const PredicateCase& c, std::ostream* os) { *os << "[" << c.text << "]"; }

// Fixture for PredicateTable's single test, instantiated once below as Cases.
class PredicateTable : public ::testing::TestWithParam<PredicateCase> {};

// Only the first ", ", the first opening and the first closing character
// count.
TEST_P(PredicateTable, LookAtTheFirstCommaOnly) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  testing::FormRun run(w);
  StepEvents events(run);
  // IsText takes the step events and IsInProced does not, so only the first predicate can report
  // through the run.
  EXPECT_EQ(IsText(GetParam().text, events), GetParam().isText);
  EXPECT_EQ(IsInProced(GetParam().text), GetParam().isInProced);
}

// Rows such as " Dim a(5, b " and " Dim x) = (a, b " hold an unbalanced or reversed bracket, and
// the last row has its first comma after a colon statement.
INSTANTIATE_TEST_SUITE_P(
    Cases, PredicateTable,
    ::testing::Values(PredicateCase{" Dim a, b ", false, false},
                      PredicateCase{" x = \"a, b\" ", true, false},
                      PredicateCase{" Call Foo(a, b) ", true, true},
                      PredicateCase{" Private Const A = 1, B = \"x\" ", false, false},
                      PredicateCase{" Private Sub F(a, b) ", false, true},
                      PredicateCase{" Dim a As Long, b(5) ", false, false},
                      PredicateCase{" Dim a(5, b ", false, false},
                      PredicateCase{" Dim x) = (a, b ", false, false},
                      PredicateCase{" Dim a, b(1 To 2) ", false, false},
                      PredicateCase{" Dim s As String: s = \"x\", t ", false, false}));

// --- the keyword table --------------------------------------------------------

TEST(DeclarationTypes, HoldTheKeywordsInTheirOrder) {
  // Compound forms stand before the shorter forms they contain, e.g. "Private Declare Function"
  // before "Private Function", "Private" and "Function", so a scan that takes the first entry
  // matching a line finds the longest one.
  const std::vector<std::string> expected = {"Private Declare Function",
                                             "Public Declare Function",
                                             "Private Declare Sub",
                                             "Public Declare Sub",
                                             "Private Property",
                                             "Private Function",
                                             "Declare Function",
                                             "Public Property",
                                             "Public Function",
                                             "Private Const",
                                             "Public Const",
                                             "Private Type",
                                             "Public Type",
                                             "Private Sub",
                                             "Declare Sub",
                                             "Public Sub",
                                             "Property",
                                             "Function",
                                             "Private",
                                             "Public",
                                             "Static",
                                             "Const",
                                             "Type",
                                             "Dim",
                                             "Sub"};
  // Compares the whole table, so any added, removed or reordered entry fails here until this list
  // is changed to match.
  EXPECT_EQ(std::vector<std::string>(kDeclarationTypes.begin(), kDeclarationTypes.end()), expected);
}

// The first match must be the longest form: no entry may stand after a
// shorter entry that it contains as a word.
TEST(DeclarationTypes, EveryLongerFormComesFirst) {
  // Checks the ordering rule itself rather than a fixed list, so a new entry placed wrongly fails
  // here too.
  const auto& rows = kDeclarationTypes;
  // Appended, not a literal in front of a temporary: GCC 12 warns of a false
  // overlap there in the Windows build.
  const auto padded = [](std::string_view word) {
    // Padding with a space on each side makes the containment test by whole words: " Private Sub "
    // contains " Private ", but " Subtotal " would not contain " Sub ".
    std::string text(" ");
    text.append(word).append(" ");
    return text;
  };
  // Every pair is checked with i before j, so the loop is quadratic in the table's size, which is
  // fine for its 25 entries.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      // Fails if a later entry contains an earlier one as a word; e.g. "Private Sub" placed after
      // "Private" would fail, since " Private Sub " contains " Private ".
      EXPECT_EQ(padded(rows[j]).find(padded(rows[i])), std::string::npos)
          << rows[j] << " stands after " << rows[i] << " which it contains";
    }
  }
}

}  // namespace
}  // namespace tallowmere
