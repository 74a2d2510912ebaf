#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace tallowmere {

// Lines first to last (0-based) of a stage's input, where one line of its
// output came from; none for a line the stage added.
struct LineSpan {
  int first = -1;
  int last = -1;
  bool Known() const { return first >= 0; }
};

// A stage's line map: for each line of its output, where it came from.
using LineMap = std::vector<LineSpan>;

// The lines of a text as the module read loop reads them.
std::vector<std::string_view> SplitLines(std::string_view text);

// The number of lines SplitLines gives, without making them.
int CountLines(std::string_view text);

// Every line where it was.
LineMap IdentityMap(int lines);

// The map of a stage that turned before into after without telling how.
// Lines equal but for their indent, a mark in front or Public made Private
// are the same line; within a change the lines pair up in order, and the
// rest were dropped or added.
LineMap AlignLines(std::span<const std::string_view> before,
                   std::span<const std::string_view> after);

// For each input line, the first output line that came from it; -1 when the
// stage dropped it.
std::vector<int> TargetLines(const LineMap& map, int inputLines);

// The 1-based column where name stands as a whole word in line, or 0.
int WordColumn(std::string_view line, std::string_view name);

}  // namespace tallowmere
