// Line maps: where each line of a stage's output came from, told by the
// stage or found by aligning its input and output.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/project/line_map.h"

namespace tallowmere {
namespace {

using Lines = std::vector<std::string_view>;

// The map written as the input line of each output line, -1 for a new one.
std::vector<int> Firsts(const LineMap& map) {
  std::vector<int> firsts;
  for (const LineSpan& span : map) firsts.push_back(span.first);
  return firsts;
}

struct AlignCase {
  const char* name;
  Lines before;
  Lines after;
  std::vector<int> firsts;
};

void PrintTo(const AlignCase& alignCase, std::ostream* out) { *out << alignCase.name; }

class AlignLinesCases : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignLinesCases, FindWhereEachLineCameFrom) {
  EXPECT_EQ(Firsts(AlignLines(GetParam().before, GetParam().after)), GetParam().firsts);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, AlignLinesCases,
    ::testing::Values(
        AlignCase{"Reindented",
                  {"Sub A()", "Dim x As Long", "End Sub"},
                  {"Sub A()", "    Dim x As Long", "End Sub"},
                  {0, 1, 2}},
        AlignCase{"Marked",
                  {"Sub A()", "    Dim x As Long", "End Sub"},
                  {"Sub A()", "'~Unused~ |    Dim x As Long", "End Sub"},
                  {0, 1, 2}},
        AlignCase{"MadePrivate",
                  {"Public Total As Long", "Public Sub A()"},
                  {"Private Total As Long", "Public Sub A()"},
                  {0, 1}},
        // Remove mode: a block gone, the row after it made Private.
        AlignCase{"BlockRemovedNextMadePrivate",
                  {"Option Explicit", "Public Sub Old()", "End Sub", "Public Sub Used()", "End Sub"},
                  {"Option Explicit", "Private Sub Used()", "End Sub"},
                  {0, 3, 4}},
        AlignCase{"HandlerLinesAdded",
                  {"Sub A()", "x = 1", "End Sub"},
                  {"Sub A()", "On Error GoTo ErrorHandler", "x = 1", "Exit Sub", "ErrorHandler:",
                   "End Sub"},
                  {0, -1, 1, -1, -1, 2}},
        // A later round of until-stable finds the procedure unused: every
        // row is marked, a row marked before among them, and the error
        // handler's lines go.
        AlignCase{"MarkedAgainInAnUnusedProcedure",
                  {"Private Sub A()", "", "On Error GoTo A_Error", "", "'~Unused~ |    Dim s",
                   "x = 1"},
                  {"'~Unused~ |Private Sub A()", "'~~~~~~~~~~ |",
                   "'~~~~~~~~~~ |'~Unused~ |    Dim s", "'~~~~~~~~~~ |x = 1"},
                  {0, -1, 4, 5}},
        AlignCase{"EmptyLineDropped", {"a", "", "b"}, {"a", "b"}, {0, 2}},
        AlignCase{"EmptyLineAdded", {"a", "b"}, {"a", "", "b"}, {0, -1, 1}},
        // A long line cut in three: the first piece stands for it.
        AlignCase{"LongLineFitted",
                  {"a", "x = 1 + 2 + 3", "b"},
                  {"a", "x = 1 _", "    + 2 _", "    + 3", "b"},
                  {0, 1, -1, -1, 2}},
        AlignCase{"Unchanged", {"a", "b"}, {"a", "b"}, {0, 1}},
        AlignCase{"Emptied", {"a", "b"}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineMap, TargetsAreTheFirstOutputLineOfEachInputLine) {
  // Two lines joined into one, then that line split in two again.
  const LineMap map = {{0, 0}, {1, 2}, {1, 2}, {}, {3, 3}};
  EXPECT_EQ(TargetLines(map, 5), (std::vector<int>{0, 1, 1, 4, -1}));
}

TEST(LineMap, SplitLinesReadsAsTheModuleLoopDoes) {
  EXPECT_EQ(SplitLines("a\r\nb\r\n"), (Lines{"a", "b"}));
  EXPECT_EQ(SplitLines("a\r\n\r\nb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitLines("a\rb\r"), (Lines{"a", "b"}));
  EXPECT_EQ(SplitLines(""), Lines{});
}

struct ColumnCase {
  const char* line;
  const char* name;
  int column;
};

class WordColumnCases : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(WordColumnCases, FindTheNameAsAWholeWord) {
  EXPECT_EQ(WordColumn(GetParam().line, GetParam().name), GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WordColumnCases,
    ::testing::Values(ColumnCase{"Dim total As Long", "total", 5},
                      ColumnCase{"Dim totalCount, total As Long", "total", 17},
                      ColumnCase{"\tDim s$", "s$", 6}, ColumnCase{"Dim x_1 As Long", "x", 0},
                      ColumnCase{"Private Sub Run()", "Run", 13},
                      ColumnCase{"Dim caf\xE9s, caf\xE9", "caf\xE9", 12},
                      ColumnCase{"Dim a", "", 0}));

}  // namespace
}  // namespace tallowmere
