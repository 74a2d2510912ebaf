#include "core/analysis/use_counts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/analysis/analysis_result.h"
#include "core/analysis/key_table.h"
#include "core/analysis/usage_keys.h"
#include "core/analysis/usage_test.h"
#include "core/stage_api/stage_events.h"

namespace tallowmere {
namespace {

std::vector<int> LiteralRowUses(const RowTable& rows, std::span<const std::string> names,
                                StageEvents& events) {
  std::vector<int> counts(names.size(), 0);
  for (const auto& row : rows.Rows()) {
    AddLineUses(row, names, counts);
    events.DoEvents();
  }
  return counts;
}

// The names by their lookup words (usage_keys.h): each key of a row is
// looked up among the names, so a row is judged only against the names it
// may use, and no index of the rows is built. A name looked up by its inner
// word may also be offered for a prefix of a word after "ReDim ", which
// only judges a row once more.
class NamesByWord {
 public:
  explicit NamesByWord(std::span<const std::string> names) : folded_(names.size()) {
    for (int d = 0; d < static_cast<int>(names.size()); ++d) {
      const std::string& name = names[static_cast<std::size_t>(d)];
      FoldInto(name, folded_[static_cast<std::size_t>(d)]);
      if (name.empty()) continue;  // the usage test never holds for it
      const std::string_view word = FoldedLookupWord(name, room_);
      if (word.empty()) {
        unkeyed_.push_back(d);
        continue;
      }
      const std::uint32_t key = words_.Intern(word);
      if (key == named_.size()) named_.emplace_back();
      named_[key].push_back(d);
      sketch_[SketchRow(word)] |= SketchBit(word);
    }
  }

  // Calls take(d, foldedRow) for the names the row may use, with the row
  // folded; a name may come twice.
  template <class Take>
  void ForEachCandidate(std::string_view row, Take&& take) const {
    const auto named = [&](std::string_view key) {
      if ((sketch_[SketchRow(key)] & SketchBit(key)) == 0) return;
      const std::uint32_t found = words_.Find(key);
      if (found == KeyTable::kNone) return;
      for (int d : named_[found]) take(d, std::string_view(room_));
    };
    ForEachFoldedKey(row, room_, named, [&](std::string_view word) {
      for (std::size_t length = 1; length <= word.size(); ++length) named(word.substr(0, length));
    });
    for (int d : unkeyed_) take(d, std::string_view(room_));
  }

  // The name folded.
  const std::string& Folded(int d) const { return folded_[static_cast<std::size_t>(d)]; }

 private:
  // Length and first character of the lookup words, as bits: most words of
  // a row match no name's and leave here without being hashed.
  static std::size_t SketchRow(std::string_view key) { return key.size() % 16; }
  static std::uint64_t SketchBit(std::string_view key) {
    return std::uint64_t{1} << (static_cast<unsigned char>(key[0]) % 64);
  }

  std::array<std::uint64_t, 16> sketch_{};
  KeyTable words_;
  std::vector<std::vector<int>> named_;  // per lookup word, the names
  std::vector<int> unkeyed_;             // names without a lookup word
  std::vector<std::string> folded_;      // each name folded
  mutable std::string room_;             // a row or word folded
};

std::vector<int> KeyedRowUses(const RowTable& rows, std::span<const std::string> names,
                              StageEvents& events) {
  std::vector<int> counts(names.size(), 0);
  if (counts.empty()) return counts;
  const NamesByWord byWord(names);
  std::vector<int> judged(counts.size(), -1);  // the last row each name was judged on
  for (int r = 0; r < rows.Count(); ++r) {
    const std::string& row = rows.Row(r);
    byWord.ForEachCandidate(row, [&](int d, std::string_view foldedRow) {
      const auto at = static_cast<std::size_t>(d);
      if (judged[at] == r) return;
      judged[at] = r;
      if (IsVarTrueFolded(row, foldedRow, byWord.Folded(d))) CheckCount(++counts[at]);
    });
    events.DoEvents();
  }
  return counts;
}

}  // namespace

void AddLineUses(std::string_view line, std::span<const std::string> names,
                 std::vector<int>& counts) {
  for (std::size_t d = 0; d < names.size(); ++d) {
    if (IsVarTrue(line, names[d])) CheckCount(++counts[d]);
  }
}

std::vector<int> CountUsesInRows(const RowTable& rows, std::span<const std::string> names,
                                 bool literal, StageEvents& events) {
  return literal ? LiteralRowUses(rows, names, events) : KeyedRowUses(rows, names, events);
}

}  // namespace tallowmere
