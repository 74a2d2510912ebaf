#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// An ordered table of text rows with the limits of the original list
// controls: at most 32767 rows, rows counted from 0. Going past the limit, or
// reading a row that is not there, is a failure of the run.
class RowTable {
 public:
  void Clear() { rows_.clear(); }
  void Append(std::string row);
  const std::string& Row(int index) const;
  void SetRow(int index, std::string row);
  int Count() const { return static_cast<int>(rows_.size()); }
  const std::vector<std::string>& Rows() const { return rows_; }
  void Reserve(std::size_t rows) { rows_.reserve(rows); }

 private:
  std::vector<std::string> rows_;
};

}  // namespace tallowmere
