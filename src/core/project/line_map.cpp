#include "core/project/line_map.h"

#include <cstdint>
#include <unordered_map>

#include "core/base/code_page.h"
#include "core/project/line_diff.h"
#include "core/project/line_source.h"

namespace tallowmere {
namespace {

std::string_view TrimBlanks(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  return start == line.npos ? std::string_view() : line.substr(start);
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

// The line as the stages leave it recognisable, hashed: its content, with
// Public read as Private. A hash, not a copy: every line of every module goes
// through here after every stage.
std::uint64_t Key(std::string_view line) {
  const std::string_view text = Content(line);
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

// The lines that say something: an empty line, which the formatter adds and
// drops, could stand for any other and pull the alignment off a moved one;
// so could an empty line that a mark made look full.
std::vector<std::size_t> Telling(std::span<const std::string_view> lines) {
  std::vector<std::size_t> telling;
  telling.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!Content(lines[i]).empty()) telling.push_back(i);
  }
  return telling;
}

std::vector<int> Numbered(std::span<const std::string_view> lines,
                          const std::vector<std::size_t>& telling,
                          std::unordered_map<std::uint64_t, int>& numbers) {
  std::vector<int> out;
  out.reserve(telling.size());
  for (std::size_t i : telling) {
    out.push_back(
        numbers.try_emplace(Key(lines[i]), static_cast<int>(numbers.size())).first->second);
  }
  return out;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  LineSource source(text);
  while (!source.AtEnd()) lines.push_back(source.ReadLine());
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
  const std::vector<std::size_t> from = Telling(before);
  const std::vector<std::size_t> to = Telling(after);
  std::unordered_map<std::uint64_t, int> numbers;
  const std::vector<int> a = Numbered(before, from, numbers);
  const std::vector<int> b = Numbered(after, to, numbers);
  // Empty lines come from nowhere in particular.
  LineMap map(after.size());
  std::size_t i = 0;
  std::size_t j = 0;
  std::size_t deleted = 0;  // deletions of the change in progress not yet paired
  auto pair = [&](std::size_t in) {
    const int line = static_cast<int>(from[in]);
    map[to[j]] = {line, line};
  };
  for (EditStep step : ShortestEdit(a, b)) {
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
