// The terminal's progress line: drawn over itself at most ten times a
// second, cut to the terminal's width, and cleared without a trace.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/progress_line.h"
#include "cli/run_position.h"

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

// The whole run's share: every module weighs the same, and within one every
// enabled stage, so the figure only grows while the run goes on.
TEST(RunPercent, WeighsModulesAndTheirEnabledStagesAlike) {
  struct Case {
    RunPosition position;
    int percent;
  };
  const Case cases[] = {
      {{5, 0, 4, 0, 0}, 0},      // the first stage of the first module begins
      {{5, 0, 4, 2, 50}, 12},    // half through the third of four stages: 2.5/4 of 1/5
      {{5, 2, 4, 0, 0}, 40},     // two modules done of five
      {{5, 4, 4, 3, 100}, 100},  // the last stage of the last module done
      {{1, 0, 2, 1, 0}, 50},     // one module: its stages alone
      {{3, 1, 1, 0, 150}, 66},   // a value past the bar's end counts as its end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunPercent(c.position), c.percent)
        << c.position.modulesDone << "/" << c.position.modules << " modules, "
        << c.position.stagesDone << "/" << c.position.stages << " stages, "
        << c.position.stagePercent << " %";
  }
}

// Within one stage of one module the shown share never falls, though the
// bar under it may start again; the next stage, a later module, or a new
// round starting from the first module again show their own.
TEST(ShownShare, NeverFallsWithinAStage) {
  ShownShare share;
  const struct {
    RunPosition position;
    int shown;
  } steps[] = {
      {{4, 1, 2, 1, 80}, 47},  // the Public scan over the other modules
      {{4, 1, 2, 1, 10}, 47},  // the bar starts again over its own lines
      {{4, 1, 2, 1, 90}, 48},
      {{4, 2, 2, 0, 0}, 50},   // the next module
      {{4, 0, 2, 0, 20}, 2},   // a new round of --until-stable
  };
  for (const auto& step : steps) {
    EXPECT_EQ(share.Next(step.position), step.shown) << step.position.stagePercent;
  }
}

TEST(OneLine, EachLineBreakBecomesOneBlank) {
  EXPECT_EQ(OneLine("Scanning [A.bas]\r\nfor the usage of [B.bas]."),
            "Scanning [A.bas] for the usage of [B.bas].");
  EXPECT_EQ(OneLine("a\nb\rc\r\n"), "a b c ");
  EXPECT_EQ(OneLine("ends in a blank \r\nthen"), "ends in a blank then");
  EXPECT_EQ(OneLine("All done."), "All done.");
}

}  // namespace
}  // namespace tallowmere
