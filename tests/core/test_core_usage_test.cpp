#include <gtest/gtest.h>

#include <string>

#include "core/analysis/usage_test.h"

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

TEST_P(IsVarTrueTable, JudgesTheLine) {
  const auto& c = GetParam();
  EXPECT_EQ(IsVarTrue(c.line, c.name), c.used);
}

// Each of the pairs that make a use, with the name between two letters that
// make no use themselves.
INSTANTIATE_TEST_SUITE_P(
    NeighbourPairs, IsVarTrueTable,
    ::testing::Values(UsageCase{"q nm q", "nm", true}, UsageCase{"q(nm.q", "nm", true},
                      UsageCase{"q.nm)q", "nm", true}, UsageCase{"q(nm,q", "nm", true},
                      UsageCase{"q(nm)q", "nm", true}, UsageCase{"q(nm(q", "nm", true},
                      UsageCase{"q(nm q", "nm", true}, UsageCase{"q nm)q", "nm", true},
                      UsageCase{"q nm(q", "nm", true}, UsageCase{"q nm.q", "nm", true},
                      UsageCase{"q nm,q", "nm", true}, UsageCase{"q,nm q", "nm", true},
                      UsageCase{"q.nm q", "nm", true}, UsageCase{"q.nm.q", "nm", true},
                      UsageCase{"q,nm.q", "nm", true}, UsageCase{"q.nm,q", "nm", true},
                      UsageCase{"q_nm(q", "nm", true}, UsageCase{"q.nm(q", "nm", true},
                      UsageCase{"Set it = m_col.Item(1)", "Item", true}));

// Neighbours outside the table make no use.
INSTANTIATE_TEST_SUITE_P(
    OtherNeighbours, IsVarTrueTable,
    ::testing::Values(UsageCase{"q,nm)q", "nm", false}, UsageCase{"q,nm,q", "nm", false},
                      UsageCase{"q)nm(q", "nm", false}, UsageCase{"q_nm q", "nm", false},
                      UsageCase{"q nm_q", "nm", false}, UsageCase{"\tnm = 1", "nm", false},
                      UsageCase{"y = nm\t", "nm", false}, UsageCase{"y =nm", "nm", false},
                      UsageCase{"nm= 1", "nm", false}, UsageCase{"y = nm+1", "nm", false},
                      UsageCase{"y = 1-nm", "nm", false}, UsageCase{"s = s&nm", "nm", false},
                      UsageCase{"a = 1:nm = 2", "nm", false}, UsageCase{"nm$ = \"\"", "nm", false},
                      UsageCase{"nm% = 1", "nm", false}, UsageCase{"y = nmx", "nm", false},
                      UsageCase{"y = xnm", "nm", false}, UsageCase{"", "nm", false},
                      UsageCase{"y = 1", "nm", false}));

// The Part's own examples, and where the name stands in the line.
INSTANTIATE_TEST_SUITE_P(
    LinePositions, IsVarTrueTable,
    ::testing::Values(UsageCase{"x", "x", true}, UsageCase{"x = 5", "x", true},
                      UsageCase{"y = x", "x", true}, UsageCase{"Dim x As Long", "x", true},
                      UsageCase{"Call F(x)", "x", true}, UsageCase{"F x, y", "x", true},
                      UsageCase{"y = a.x.z", "x", true}, UsageCase{"    x = 5", "x", true},
                      UsageCase{"xx = x", "x", true}, UsageCase{"s = \"say x now\"", "x", true},
                      UsageCase{"Total", "Total", true}, UsageCase{"Totals", "Total", false}));

// ReDim makes a use of any name its word begins with.
INSTANTIATE_TEST_SUITE_P(ReDim, IsVarTrueTable,
                         ::testing::Values(UsageCase{"ReDim x(10)", "x", true},
                                           UsageCase{"ReDim xs(5)", "x", true},
                                           UsageCase{"    ReDim xs(5)", "x", true},
                                           UsageCase{"ReDim Preserve x(10)", "x", true},
                                           UsageCase{"ReDim Preserve xs(10)", "x", false},
                                           UsageCase{"redim xs(5)", "x", false}));

// Only the first apostrophe and the first occurrence of the name matter.
INSTANTIATE_TEST_SUITE_P(
    Apostrophe, IsVarTrueTable,
    ::testing::Values(UsageCase{"y = 1 ' uses x", "x", false}, UsageCase{"'x = 1", "x", false},
                      UsageCase{"x = 1 ' x", "x", true}, UsageCase{"Call b ' a)", "a", true},
                      UsageCase{"yx = 1 ' x", "x", true}, UsageCase{"s = \"it's\" & x", "x", false},
                      UsageCase{"'~Unused~ |Dim x As Long", "x", false},
                      UsageCase{"'~~Unused~~ |Private x", "x", false}));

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
