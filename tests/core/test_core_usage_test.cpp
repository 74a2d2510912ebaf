#include <gtest/gtest.h>

#include <string>

#include "core/analysis/usage_test.h"
#include "core/base/case_fold.h"

namespace tallowmere {
namespace {

struct UsageCase {
  const char* line;
  const char* name;
  bool used;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
  *os << "line [" << c.line << "] name [" << c.name << "]";
}

class IsVarTrueTable : public ::testing::TestWithParam<UsageCase> {};

// Every case twice: as written, and through the folds the counting loops
// make once per line and per name.
TEST_P(IsVarTrueTable, JudgesTheLine) {
  const auto& c = GetParam();
  EXPECT_EQ(IsVarTrue(c.line, c.name), c.used);
  std::string line;
  std::string name;
  EXPECT_EQ(IsVarTrueFolded(c.line, FoldInto(c.line, line), FoldInto(c.name, name)), c.used);
}

// A use is the name as a whole word: no letter (Windows-1252 letters
// included), digit or underscore right before or after it.
INSTANTIATE_TEST_SUITE_P(
    WholeWords, IsVarTrueTable,
    ::testing::Values(UsageCase{"x$ = 1", "x", true}, UsageCase{"Dim x$", "x", true},
                      UsageCase{"y = x+1", "x", true}, UsageCase{"y=x", "x", true},
                      UsageCase{"F(a,x)", "x", true}, UsageCase{"y = -x", "x", true},
                      UsageCase{"Call F x: Exit Sub", "x", true}, UsageCase{"\tx", "x", true},
                      UsageCase{"y =\tx", "x", true}, UsageCase{"a.x(1)", "x", true},
                      UsageCase{"s = \"x\"", "x", true}, UsageCase{"[x] = 6", "x", true},
                      UsageCase{"y = \xabx\xbb", "x", true}, UsageCase{"q,nm)q", "nm", true},
                      UsageCase{"Call xy", "x", false}, UsageCase{"ax = 1", "x", false},
                      UsageCase{"x2 = 1", "x", false}, UsageCase{"y = 2x", "x", false},
                      UsageCase{"d\xe9x = 1", "x", false}, UsageCase{"x\xe9 = 1", "x", false},
                      UsageCase{"q nm_q", "nm", false}, UsageCase{"q_nm q", "nm", false},
                      UsageCase{"", "nm", false}, UsageCase{"y = 1", "nm", false}));

// The one pair that joins the name to a word: an underscore before it and a
// parenthesis after.
INSTANTIATE_TEST_SUITE_P(UnderscoreAndParenthesis, IsVarTrueTable,
                         ::testing::Values(UsageCase{"q_nm(q", "nm", true},
                                           UsageCase{"Call Form_Load(1)", "Load", true},
                                           UsageCase{"q_nm)q", "nm", false},
                                           UsageCase{"qnm(q", "nm", false}));

// The Part's own examples, and where the name stands in the line.
INSTANTIATE_TEST_SUITE_P(
    LinePositions, IsVarTrueTable,
    ::testing::Values(UsageCase{"x", "x", true}, UsageCase{"x = 5", "x", true},
                      UsageCase{"y = x", "x", true}, UsageCase{"Dim x As Long", "x", true},
                      UsageCase{"Call F(x)", "x", true}, UsageCase{"F x, y", "x", true},
                      UsageCase{"y = a.x.z", "x", true}, UsageCase{"    x = 5", "x", true},
                      UsageCase{"xx = x", "x", true}, UsageCase{"s = \"say x now\"", "x", true},
                      UsageCase{"Total", "Total", true}, UsageCase{"Totals", "Total", false}));

// VB does not tell names apart by letter case, in A-Z nor in the accented
// letters of Windows-1252; the neighbours of the name decide as before.
INSTANTIATE_TEST_SUITE_P(
    LetterCase, IsVarTrueTable,
    ::testing::Values(UsageCase{"Call CreateShortCut(a)", "CreateShortcut", true},
                      UsageCase{"x = cscTbliNombrefisico", "cscTbliNombreFisico", true},
                      UsageCase{"fileData(i) = 0", "FileData", true},
                      UsageCase{"A\xd1O = 2", "A\xf1o", true}, UsageCase{"\x8a = 1", "\x9a", true},
                      UsageCase{"\xff", "\x9f", true}, UsageCase{"ReDim XS(5)", "x", true},
                      UsageCase{"y = X1", "x", false}, UsageCase{"' X", "x", false},
                      UsageCase{"ON ERROR GOTO X_ERROR", "x", false},
                      UsageCase{"y = a\xd1o2", "A\xf1o", false}));

// ReDim makes a use of any name its word begins with.
INSTANTIATE_TEST_SUITE_P(ReDim, IsVarTrueTable,
                         ::testing::Values(UsageCase{"ReDim x(10)", "x", true},
                                           UsageCase{"ReDim xs(5)", "x", true},
                                           UsageCase{"    ReDim xs(5)", "x", true},
                                           UsageCase{"ReDim Preserve x(10)", "x", true},
                                           UsageCase{"ReDim Preserve xs(10)", "x", false},
                                           UsageCase{"redim xs(5)", "x", false}));

// Only the comment's apostrophe and the first occurrence of the name matter;
// an apostrophe inside a string literal is text.
INSTANTIATE_TEST_SUITE_P(
    Apostrophe, IsVarTrueTable,
    ::testing::Values(UsageCase{"y = 1 ' uses x", "x", false}, UsageCase{"'x = 1", "x", false},
                      UsageCase{"x = 1 ' x", "x", true}, UsageCase{"Call b ' a)", "a", true},
                      UsageCase{"yx = 1 ' x", "x", true}, UsageCase{"s = \"it's\" & x", "x", true},
                      UsageCase{"MsgBox \"Don't forget: \" & mUser", "mUser", true},
                      UsageCase{"s = \"'\": t = \"\"\"' x\"", "x", true},
                      UsageCase{"s = \"it's\" ' x", "x", false},
                      UsageCase{"s = \"\"\"\" ' x", "x", false},
                      UsageCase{"'~Unused~ |Dim x As Long", "x", false},
                      UsageCase{"'~~Unused~~ |Private x", "x", false},
                      UsageCase{"'~~~~~~~~~~ |    x = 1", "x", false}));

// Only the lines of an error handler are passed over; a name holding
// "_Error" is a name like any other.
INSTANTIATE_TEST_SUITE_P(
    ErrorHandlers, IsVarTrueTable,
    ::testing::Values(UsageCase{"On Error GoTo Calc_Error", "Calc", false},
                      UsageCase{"On Error GoTo Calc_Error", "Calc_Error", false},
                      UsageCase{"on error GoTo Calc_Error", "Calc_Error", false},
                      UsageCase{"    ON ERROR GOTO Handler", "Handler", false},
                      UsageCase{"Calc_Error:", "Calc_Error", false},
                      UsageCase{"Calc_Error:   ' reached on failure", "Calc_Error", false},
                      UsageCase{"  Calc_Error:", "Calc_Error", false},
                      UsageCase{"Calc_Error: x = 1", "x", true},
                      UsageCase{"c_ErrorSave = 1", "c_ErrorSave", true},
                      UsageCase{"If mb_Error Then Exit Sub", "mb_Error", true},
                      UsageCase{"mb_Error = x", "x", true},
                      UsageCase{"Calc_Error", "Calc_Error", true},
                      UsageCase{"On Error Resume Next: x = 1", "x", true},
                      UsageCase{"GoTo Calc_Error", "Calc_Error", true},
                      UsageCase{"MsgBox \"Error \" & Err.Number & \" (\" & Err.Description & "
                                "\") in procedure\" & Chr(13) & Chr(10) & \"(Calc) of "
                                "(Module1.bas).\", vbCritical",
                                "Calc", true}));

TEST(IsErrorHandlerLine, KnowsTheHandlerShapes) {
  EXPECT_TRUE(IsErrorHandlerLine("on error GoTo Foo_Error"));
  EXPECT_TRUE(IsErrorHandlerLine("   On Error GoTo 0"));
  EXPECT_TRUE(IsErrorHandlerLine("Foo_Error:"));
  EXPECT_TRUE(IsErrorHandlerLine("Foo_Error:  'note"));
  EXPECT_FALSE(IsErrorHandlerLine("On Error Resume Next"));
  EXPECT_FALSE(IsErrorHandlerLine("Foo_Errors:"));
  EXPECT_FALSE(IsErrorHandlerLine("Foo_Error"));
  EXPECT_FALSE(IsErrorHandlerLine("Foo_Error: Resume Next"));
  EXPECT_FALSE(IsErrorHandlerLine("x = Foo_Error:"));
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

// The search behind the usage test: the first place in any letter case,
// whichever case the first letter has there.
TEST(FindFolded, FindsTheFirstPlaceInAnyLetterCase) {
  struct Case {
    std::string_view text, name;
    std::size_t from, at;
  };
  constexpr auto npos = std::string_view::npos;
  for (const Case& c : std::initializer_list<Case>{{"xX xy XY", "xy", 0, 3},
                                                   {"xX xy XY", "XY", 4, 6},
                                                   {"Xa xA", "xa", 0, 0},
                                                   {"Xa xA", "xa", 1, 3},
                                                   {"abc", "abcd", 0, npos},
                                                   {"abc", "c", 3, npos},
                                                   {"a\xd1o A\xf1O", "A\xd1O", 1, 4},
                                                   {"1+1", "+1", 0, 1},
                                                   {"", "x", 0, npos}}) {
    EXPECT_EQ(FindFolded(c.text, c.name, c.from), c.at) << c.text << " / " << c.name;
  }
}

}  // namespace
}  // namespace tallowmere
