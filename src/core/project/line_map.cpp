#include "core/project/line_map.h"

#include <cstdint>

#include "core/base/code_page.h"
#include "core/project/line_diff.h"
#include "core/project/line_source.h"

namespace tallowmere {
namespace {

// By hand: find_first_not_of searches the set for every character, and
// every line of every module comes here after every stage.
std::string_view TrimBlanks(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  return line.substr(start);
}

// The line without the indent the formatter changes and the marks the
// analyses put in front ("'~Unused~ |" and the like). Marks pile up: a later
// round of until-stable marks every row of a procedure it finds unused, rows
// marked by an earlier round among them.
std::string_view Content(std::string_view line) {
  std::string_view text = TrimBlanks(line);
  while (text.starts_with("'~")) {
    const std::size_t bar = text.find(" |");
    if (bar == text.npos) break;
    text = TrimBlanks(text.substr(bar + 2));
  }
  return text;
}

// The line's content as the stages leave it recognisable, hashed, with
// Public read as Private. A hash, not a copy: every line of every module goes
// through here after every stage.
std::uint64_t Key(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  auto add = [&hash](std::string_view part) {
    for (char c : part) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ULL;
    }
  };
  const std::size_t scope = text.find("Public ");
  if (scope == text.npos) {
    add(text);
  } else {
    add(text.substr(0, scope));
    add("Private ");
    add(text.substr(scope + 7));
  }
  return hash;
}

// Numbers from 0 up for keys, in the order they first come: a table of its
// own, since a node per line of every module after every stage is what a
// std::unordered_map would cost.
class KeyNumbers {
 public:
  explicit KeyNumbers(std::size_t most) {
    std::size_t size = 16;
    while (size < 2 * most) size *= 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
  }
  int Number(std::uint64_t key) {
    std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask_;
    while (slots_[at].number >= 0) {
      if (slots_[at].key == key) return slots_[at].number;
      at = (at + 1) & mask_;
    }
    slots_[at] = {key, count_};
    return count_++;
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    int number = -1;
  };
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  int count_ = 0;
};

// The lines that say something, each with its key's number: an empty line,
// which the formatter adds and drops, could stand for any other and pull the
// alignment off a moved one; so could an empty line that a mark made look
// full.
struct Telling {
  std::vector<std::size_t> lines;
  std::vector<int> numbers;
};

Telling Numbered(std::span<const std::string_view> lines, KeyNumbers& numbers) {
  Telling telling;
  telling.lines.reserve(lines.size());
  telling.numbers.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view text = Content(lines[i]);
    if (text.empty()) continue;
    telling.lines.push_back(i);
    telling.numbers.push_back(numbers.Number(Key(text)));
  }
  return telling;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  LineSource source(text);
  while (!source.AtEnd()) lines.push_back(source.ReadLine());
  return lines;
}

int CountLines(std::string_view text) {
  int lines = 0;
  for (std::size_t at = 0; at < text.size(); at = FindLineEnd(text, at).next) ++lines;
  return lines;
}

LineMap IdentityMap(int lines) {
  LineMap map;
  map.reserve(static_cast<std::size_t>(lines));
  for (int i = 0; i < lines; ++i) map.push_back({i, i});
  return map;
}

LineMap AlignLines(std::span<const std::string_view> before,
                   std::span<const std::string_view> after) {
  KeyNumbers numbers(before.size() + after.size());
  const Telling a = Numbered(before, numbers);
  const Telling b = Numbered(after, numbers);
  const std::vector<std::size_t>& from = a.lines;
  const std::vector<std::size_t>& to = b.lines;
  // Empty lines come from nowhere in particular.
  LineMap map(after.size());
  std::size_t i = 0;
  std::size_t j = 0;
  std::size_t deleted = 0;  // deletions of the change in progress not yet paired
  auto pair = [&](std::size_t in) {
    const int line = static_cast<int>(from[in]);
    map[to[j]] = {line, line};
  };
  for (EditStep step : ShortestEdit(a.numbers, b.numbers)) {
    switch (step) {
      case EditStep::kKeep:
        pair(i);
        ++i;
        ++j;
        deleted = 0;
        break;
      case EditStep::kDelete:
        ++i;
        ++deleted;
        break;
      case EditStep::kInsert:
        // Deletions come first in a change: each insertion takes the oldest
        // deletion left, or is a line the stage added.
        if (deleted > 0) pair(i - deleted--);
        ++j;
        break;
    }
  }
  return map;
}

std::vector<int> TargetLines(const LineMap& map, int inputLines) {
  std::vector<int> targets(static_cast<std::size_t>(inputLines), -1);
  for (std::size_t out = 0; out < map.size(); ++out) {
    const LineSpan& span = map[out];
    if (!span.Known()) continue;
    for (int in = span.first; in <= span.last && in < inputLines; ++in) {
      int& target = targets[static_cast<std::size_t>(in)];
      if (target < 0) target = static_cast<int>(out);
    }
  }
  return targets;
}

int WordColumn(std::string_view line, std::string_view name) {
  if (name.empty()) return 0;
  for (std::size_t at = line.find(name); at != line.npos; at = line.find(name, at + 1)) {
    const bool startsWord = at == 0 || !IsWordChar(static_cast<unsigned char>(line[at - 1]));
    const std::size_t end = at + name.size();
    const bool endsWord = end == line.size() || !IsWordChar(static_cast<unsigned char>(line[end]));
    if (startsWord && endsWord) return static_cast<int>(at) + 1;
  }
  return 0;
}

}  // namespace tallowmere
