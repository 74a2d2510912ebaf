/*
 * Finds the lines that use a name in two steps: Candidates narrows the lines through a key table
 * built from the lines, and CountUses confirms each candidate with IsVarTrue. The result counts
 * lines, not occurrences.
 */
#include "core/analysis/usage_index.h"

#include <algorithm>
#include <string>

#include "core/analysis/usage_keys.h"
#include "core/analysis/usage_test.h"

namespace tallowmere {

UsageIndex::UsageIndex(std::vector<std::string_view> lines)
    : lines_(std::move(lines)), keyed_(keys_, lines_) {}

std::vector<int> UsageIndex::Candidates(std::string_view name) const {
  std::vector<int> lines;
  // An empty name has no candidates and so zero uses.
  if (name.empty()) return lines;
  std::string room;
  const std::string_view word = FoldedLookupWord(name, room);
  // Without a lookup word, the fallback is a case-insensitive scan of every line.
  if (word.empty()) {
    // No key to look up: every line that holds the name.
    for (int i = 0; i < LineCount(); ++i) {
      if (FindFolded(Line(i), name) != std::string_view::npos) lines.push_back(i);
    }
    return lines;
  }
  const std::uint32_t key = keys_.Find(word);
  if (key != KeyTable::kNone) {
    for (std::uint32_t line : keyed_.LinesOf(key)) lines.push_back(static_cast<int>(line));
  }
  // A name looked up by its inner word needs no "ReDim " lines (usage_keys.h).
  if (!IsWordByte(name.front())) return lines;
  const std::size_t held = lines.size();
  // Adds each ReDim line whose key starts with the lookup word.
  for (const auto& reDim : keyed_.ReDimWords()) {
    if (keys_.Key(reDim.key).starts_with(word)) lines.push_back(static_cast<int>(reDim.line));
  }
  // Sorts and removes duplicates only when ReDim lines were added, since they may repeat lines
  // already found by key.
  if (lines.size() > held) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  }
  return lines;
}

long long UsageIndex::CountUses(std::string_view name) const {
  long long uses = 0;
  for (int line : Candidates(name)) {
    if (IsVarTrue(Line(line), name)) ++uses;
  }
  return uses;
}

}  // namespace tallowmere
