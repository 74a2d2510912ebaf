#include "core/project/unified_diff.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "core/project/line_diff.h"

namespace tallowmere {
namespace {

// Each line with its "\n", when it has one.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

// A line without its "\n" or "\r\n".
std::string_view Content(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// The first line end of the lines, "\n" or "\r\n"; empty when none has one.
std::string_view FirstLineEnd(const std::vector<std::string_view>& lines) {
  for (std::string_view line : lines) {
    if (line.ends_with("\r\n")) return "\r\n";
    if (line.ends_with('\n')) return "\n";
  }
  return {};
}

// Equal lines get equal numbers, so the diff compares integers; with
// withoutEnds, lines equal but for their line ends are equal.
class LineNumbers {
 public:
  explicit LineNumbers(bool withoutEnds) : withoutEnds_(withoutEnds) {}

  std::vector<int> Of(const std::vector<std::string_view>& lines) {
    std::vector<int> numbers;
    numbers.reserve(lines.size());
    for (std::string_view line : lines) {
      const std::string_view key = withoutEnds_ ? Content(line) : line;
      numbers.push_back(ids_.try_emplace(key, static_cast<int>(ids_.size())).first->second);
    }
    return numbers;
  }

 private:
  bool withoutEnds_;
  std::unordered_map<std::string_view, int> ids_;
};

// patch reads a file name up to the first blank unless a tab ends it, as
// git writes such names.
std::string HeaderName(std::string_view name) {
  std::string header(name);
  if (header.find(' ') != std::string::npos) header += '\t';
  return header;
}

// A range as the hunk header gives it: an empty range names the line before
// it, and a range of one line leaves out its length.
std::string Range(std::size_t start, std::size_t count) {
  if (count == 0) return std::to_string(start) + ",0";
  if (count == 1) return std::to_string(start + 1);
  return std::to_string(start + 1) + "," + std::to_string(count);
}

void AppendLine(std::string& out, char sign, std::string_view line) {
  out += sign;
  out += line;
  if (!line.ends_with('\n')) out += "\n\\ No newline at end of file\n";
}

struct Sides {
  const std::vector<std::string_view>& a;
  const std::vector<std::string_view>& b;
  const std::vector<EditStep>& steps;
  // When not empty, the line end an inserted line is written with.
  std::string_view insertedEnd;
};

void AppendInserted(std::string& out, const Sides& s, std::string_view line) {
  if (s.insertedEnd.empty() || !line.ends_with('\n')) return AppendLine(out, '+', line);
  out += '+';
  out += Content(line);
  out += s.insertedEnd;
}

// The hunk of steps [first, last), which starts at line i of a and j of b.
void AppendHunk(std::string& out, const Sides& s, std::size_t first, std::size_t last,
                std::size_t i, std::size_t j) {
  std::size_t aCount = 0, bCount = 0;
  for (std::size_t k = first; k < last; ++k) {
    if (s.steps[k] != EditStep::kInsert) ++aCount;
    if (s.steps[k] != EditStep::kDelete) ++bCount;
  }
  out += "@@ -" + Range(i, aCount) + " +" + Range(j, bCount) + " @@\n";
  for (std::size_t k = first; k < last; ++k) {
    switch (s.steps[k]) {
      case EditStep::kKeep:
        AppendLine(out, ' ', s.a[i++]);
        ++j;
        break;
      case EditStep::kDelete:
        AppendLine(out, '-', s.a[i++]);
        break;
      case EditStep::kInsert:
        AppendInserted(out, s, s.b[j++]);
        break;
    }
  }
}

// The end of the hunk that holds the change at step k: changes whose context
// would touch or overlap join one hunk.
std::size_t HunkEnd(const std::vector<EditStep>& steps, std::size_t k, std::size_t context) {
  std::size_t lastChange = k;
  for (std::size_t at = k + 1; at < steps.size(); ++at) {
    if (steps[at] == EditStep::kKeep) {
      if (at - lastChange > 2 * context) break;
    } else {
      lastChange = at;
    }
  }
  return std::min(steps.size(), lastChange + 1 + context);
}

std::string Hunks(const Sides& s, std::size_t context) {
  std::string out;
  std::size_t i = 0, j = 0, k = 0;
  while (k < s.steps.size()) {
    if (s.steps[k] == EditStep::kKeep) {
      ++i, ++j, ++k;
      continue;
    }
    // Every step before k since the last hunk keeps a line of both sides.
    const std::size_t lead = std::min(context, k);
    const std::size_t first = k - lead;
    const std::size_t last = HunkEnd(s.steps, k, context);
    AppendHunk(out, s, first, last, i - lead, j - lead);
    for (; k < last; ++k) {
      if (s.steps[k] != EditStep::kInsert) ++i;
      if (s.steps[k] != EditStep::kDelete) ++j;
    }
  }
  return out;
}

std::string Diff(std::string_view before, std::string_view after, std::string_view oldName,
                 std::string_view newName, int context, bool withoutEnds) {
  if (before == after) return {};
  const auto a = SplitLines(before);
  const auto b = SplitLines(after);
  LineNumbers numbers(withoutEnds);
  const auto aNumbers = numbers.Of(a);
  const auto bNumbers = numbers.Of(b);
  const auto steps = ShortestEdit(aNumbers, bNumbers);
  const std::string_view insertedEnd = withoutEnds ? FirstLineEnd(a) : std::string_view();
  const std::string hunks =
      Hunks({a, b, steps, insertedEnd}, static_cast<std::size_t>(std::max(context, 0)));
  // Texts that differ only in their line ends have nothing to show.
  if (hunks.empty()) return {};
  return "--- " + HeaderName(oldName) + "\n+++ " + HeaderName(newName) + "\n" + hunks;
}

}  // namespace

std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view oldName,
                        std::string_view newName, int context) {
  return Diff(before, after, oldName, newName, context, false);
}

std::string UnifiedDiffInLineEndsOf(std::string_view before, std::string_view after,
                                    std::string_view oldName, std::string_view newName,
                                    int context) {
  return Diff(before, after, oldName, newName, context, true);
}

}  // namespace tallowmere
