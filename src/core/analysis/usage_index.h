#pragma once

#include <string_view>
#include <vector>

#include "core/analysis/key_table.h"
#include "core/analysis/keyed_lines.h"

namespace tallowmere {

// The keys of a module's lines (usage_keys.h says which, and why they find
// every line that uses a name). It only narrows the search: every line it
// gives is still judged by the usage test, so a count through the index
// equals the count over every line.
class UsageIndex {
 public:
  UsageIndex() = default;
  // The views must stay valid, and unchanged, while the index is used.
  explicit UsageIndex(std::vector<std::string_view> lines);

  int LineCount() const { return static_cast<int>(lines_.size()); }
  std::string_view Line(int index) const { return lines_[static_cast<std::size_t>(index)]; }

  // The lines, in ascending order, among which are all that use the name.
  std::vector<int> Candidates(std::string_view name) const;
  // The number of lines for which the usage test holds.
  long long CountUses(std::string_view name) const;

 private:
  std::vector<std::string_view> lines_;
  KeyTable keys_;
  KeyedLines keyed_;
};

}  // namespace tallowmere
