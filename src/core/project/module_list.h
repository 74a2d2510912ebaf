#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tallowmere {

// The sorted module list. Rows compare on their letters and digits only,
// case-insensitively; rows equal on that compare by the whole row lower-cased;
// rows still equal keep their insertion order.
class ModuleList {
 public:
  void Clear();
  // Inserts in sorted order; returns the new row's index.
  int AddItem(const std::string& row);
  // The rows as AddItem one after the other leaves them (order, selection,
  // the overflow at the row past the last the list holds), with the listed
  // rows moved once instead of once per row.
  void AddItems(std::vector<std::string> rows);
  // Read once per other module of every module the Public analysis judges:
  // inline, with the failure for a row out of range kept out of the way.
  const std::string& Row(int index) const {
    if (index < 0 || index >= Count()) RaiseNoSuchRow();
    return rows_[static_cast<std::size_t>(index)];
  }
  // Replaces a row's text in place; the list is not re-sorted.
  void SetRow(int index, std::string row);
  int Count() const { return static_cast<int>(rows_.size()); }
  int Selected() const { return selected_; }
  // Only the model changes the selection, so that click handling runs.
  void SetSelected(int index) { selected_ = index; }
  const std::vector<std::string>& Rows() const { return rows_; }
  // Changes whenever the rows change, and differs between lists: what is
  // derived from the rows (the word index's file numbers) is kept while it
  // stays the same, without comparing every row again.
  std::uint64_t Generation() const { return generation_; }

  static bool SortsBefore(const std::string& a, const std::string& b);

 private:
  void Changed();
  [[noreturn]] static void RaiseNoSuchRow();

  std::vector<std::string> rows_;
  int selected_ = -1;
  std::uint64_t generation_ = NextGeneration();

  static std::uint64_t NextGeneration();
};

}  // namespace tallowmere
