#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/analysis/key_table.h"

namespace tallowmere {

// Which lines of one text hold which keys (usage_keys.h), and which words
// stand right after "ReDim ", both folded, by the numbers of a key table that may be
// shared with other texts. The lines themselves are kept by the owner.
class KeyedLines {
 public:
  struct ReDimWord {
    std::uint32_t key;   // the word's number in the key table
    std::uint32_t line;  // the line it stands in
  };

  KeyedLines() = default;
  // For a key table of this text alone.
  KeyedLines(KeyTable& keys, std::span<const std::string_view> lines);
  // positions: room of the caller's for the count of every key of the
  // table, kUnseen (all ones) wherever it is not in use; it is left so.
  KeyedLines(KeyTable& keys, std::span<const std::string_view> lines,
             std::vector<std::uint32_t>& positions);

  // The lines holding the key, ascending, each once.
  std::span<const std::uint32_t> LinesOf(std::uint32_t key) const;
  // The lines holding the k-th of Keys(), ascending, each once.
  std::span<const std::uint32_t> LinesAt(std::size_t k) const {
    return std::span<const std::uint32_t>(lines_).subspan(starts_[k], starts_[k + 1] - starts_[k]);
  }
  // The keys the lines hold, ascending, each once.
  std::span<const std::uint32_t> Keys() const { return keys_; }
  // In line order; a word may come more than once.
  std::span<const ReDimWord> ReDimWords() const { return reDims_; }

 private:
  std::vector<std::uint32_t> keys_;
  std::vector<std::uint32_t> starts_;  // keys_[k]'s lines are lines_[starts_[k], starts_[k + 1])
  std::vector<std::uint32_t> lines_;
  std::vector<ReDimWord> reDims_;
};

}  // namespace tallowmere
