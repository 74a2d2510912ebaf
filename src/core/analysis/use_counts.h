#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tallowmere {

class FrmTallowmere;
class RowTable;

// For each name, the number of rows that use it (the usage test), each row
// counted once. A count past 32767 is an overflow.
std::vector<int> CountUsesInRows(FrmTallowmere& w, const RowTable& rows, const RowTable& names);

// For each name, the number of lines that use it in a series of working
// files, added one after the other; the progress display moves over each
// file as it is added. The literal loops count a file's lines as they read
// it; the project's word index notes the file and counts once, at the end.
class UsesInFiles {
 public:
  UsesInFiles(FrmTallowmere& w, const RowTable& names);

  // The file's size is taken by the caller. Raises what reading it raises,
  // and an overflow when a count passes 32767.
  void Add(const std::string& path, std::int64_t total);
  // Raises the overflow the literal loops would have met in the files added
  // so far; for a failure between two files, which the line-by-line count
  // would only have reached after those files.
  void CheckSoFar();
  // Raises an overflow when a count passes 32767.
  std::vector<int> Counts();

 private:
  FrmTallowmere& w_;
  const RowTable& names_;
  std::vector<int> counts_;             // the literal loops'
  std::vector<std::uint32_t> indexed_;  // the files noted in the index
};

}  // namespace tallowmere
