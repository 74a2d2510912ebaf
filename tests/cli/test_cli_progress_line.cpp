// The terminal's progress line: drawn over itself at most ten times a
// second, cut to the terminal's width, and cleared without a trace.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/progress_line.h"

namespace tallowmere {
namespace {

using std::chrono::milliseconds;

// What was written to a file standing for the terminal.
std::string Written(std::FILE* file) {
  std::string text;
  std::rewind(file);
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
  return text;
}

TEST(ProgressLine, DrawsAtMostTenTimesASecondAndClearsOnce) {
  std::FILE* terminal = std::tmpfile();
  milliseconds now{5000};
  ProgressLine line(terminal, 80, [&] { return std::chrono::steady_clock::time_point(now); });
  struct Step {
    int atMs;
    const char* text;
  };
  // Drawn: the first at once, then only once 100 ms have passed since the
  // last drawing.
  const std::vector<Step> steps = {{0, "a"},   {40, "b"},  {99, "c"},  {100, "d"},
                                   {150, "e"}, {199, "f"}, {230, "g"}, {1000, "h"}};
  for (const Step& step : steps) {
    now = milliseconds(5000 + step.atMs);
    line.Show(step.text);
  }
  line.Clear();
  line.Clear();  // nothing shown any more: nothing to clear
  EXPECT_EQ(Written(terminal), "\ra\x1b[K\rd\x1b[K\rg\x1b[K\rh\x1b[K\r\x1b[K");
  std::fclose(terminal);
}

TEST(ProgressLine, NothingShownNothingCleared) {
  std::FILE* terminal = std::tmpfile();
  ProgressLine line(terminal, 80);
  line.Clear();
  EXPECT_EQ(Written(terminal), "");
  std::fclose(terminal);
}

TEST(ProgressLine, KeepsTheLastColumnFree) {
  std::FILE* terminal = std::tmpfile();
  ProgressLine line(terminal, 6);
  line.Show("Module 1 of 5");
  EXPECT_EQ(Written(terminal), "\rModul\x1b[K");
  std::fclose(terminal);
}

struct FitCase {
  const char* text;
  int width;
  const char* fitted;
};

class FitToWidthCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToWidthCases, CutsBetweenCharacters) {
  EXPECT_EQ(FitToWidth(GetParam().text, GetParam().width), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FitToWidthCases,
    ::testing::Values(FitCase{"Tools.bas", 20, "Tools.bas"}, FitCase{"Tools.bas", 5, "Tools"},
                      FitCase{"Tools.bas", 0, ""},
                      // "Relatório": the two bytes of "ó" are one column.
                      FitCase{"Relat\xC3\xB3rio", 6, "Relat\xC3\xB3"},
                      FitCase{"Relat\xC3\xB3rio", 5, "Relat"},
                      FitCase{"\xE2\x82\xAC 5", 1, "\xE2\x82\xAC"}));

}  // namespace
}  // namespace tallowmere
