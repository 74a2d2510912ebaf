#include "core/analysis/keyed_lines.h"

#include <algorithm>

#include "core/analysis/usage_keys.h"

namespace tallowmere {
namespace {

constexpr std::uint32_t kUnseen = 0xFFFFFFFFu;

}  // namespace

// Without a sort of all (key, line) pairs: the keys are numbered in the
// table first, then a counting pass lays the lines out key by key, already
// ascending because the lines are visited in order.
KeyedLines::KeyedLines(KeyTable& keys, std::span<const std::string_view> lines,
                       std::vector<std::uint32_t>& positions) {
  std::vector<std::uint32_t> found;  // the key numbers, line after line
  std::vector<std::uint32_t> lineEnds;
  lineEnds.reserve(lines.size());
  std::string folded;
  for (std::uint32_t line = 0; line < lines.size(); ++line) {
    ForEachFoldedKey(
        lines[line], folded, [&](std::string_view key) { found.push_back(keys.Intern(key)); },
        [&](std::string_view word) {
          reDims_.push_back({keys.Intern(word), line});
        });
    lineEnds.push_back(static_cast<std::uint32_t>(found.size()));
  }
  // The position of each key held among the distinct keys in ascending order.
  // The array spans the whole key table, which grows with every file of the
  // project: it is the caller's, kept between texts, and only the entries of
  // this text's keys are set and put back.
  if (positions.size() < keys.Size()) positions.resize(keys.Size(), kUnseen);
  struct PutBack {
    std::vector<std::uint32_t>& positions;
    const std::vector<std::uint32_t>& keys;
    ~PutBack() {
      for (std::uint32_t key : keys) positions[key] = kUnseen;
    }
  } putBack{positions, keys_};
  for (std::uint32_t key : found) {
    if (positions[key] == kUnseen) {
      positions[key] = 0;
      keys_.push_back(key);
    }
  }
  std::sort(keys_.begin(), keys_.end());
  for (std::uint32_t k = 0; k < keys_.size(); ++k) positions[keys_[k]] = k;

  std::vector<std::uint32_t> last(keys_.size(), kUnseen);  // the last line counted per key
  std::vector<std::uint32_t> counts(keys_.size() + 1, 0);
  std::uint32_t begin = 0;
  for (std::uint32_t line = 0; line < lineEnds.size(); ++line) {
    for (std::uint32_t i = begin; i < lineEnds[line]; ++i) {
      const std::uint32_t k = positions[found[i]];
      if (last[k] == line) continue;
      last[k] = line;
      ++counts[k + 1];
    }
    begin = lineEnds[line];
  }
  starts_.resize(keys_.size() + 1, 0);
  for (std::size_t k = 0; k < keys_.size(); ++k) starts_[k + 1] = starts_[k] + counts[k + 1];
  lines_.resize(starts_.back());
  std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
  std::fill(last.begin(), last.end(), kUnseen);
  begin = 0;
  for (std::uint32_t line = 0; line < lineEnds.size(); ++line) {
    for (std::uint32_t i = begin; i < lineEnds[line]; ++i) {
      const std::uint32_t k = positions[found[i]];
      if (last[k] == line) continue;
      last[k] = line;
      lines_[next[k]++] = line;
    }
    begin = lineEnds[line];
  }
}

KeyedLines::KeyedLines(KeyTable& keys, std::span<const std::string_view> lines) {
  std::vector<std::uint32_t> positions;
  *this = KeyedLines(keys, lines, positions);
}

std::span<const std::uint32_t> KeyedLines::LinesOf(std::uint32_t key) const {
  const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (it == keys_.end() || *it != key) return {};
  return LinesAt(static_cast<std::size_t>(it - keys_.begin()));
}

}  // namespace tallowmere
