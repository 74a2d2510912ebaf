#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tallowmere {

class AnalysisEvents;
class FrmTallowmere;
class RowTable;

// For each name, the number of rows that use it (the usage test), each row
// counted once; with literal set by the original's loops, otherwise through
// the names' leading words. The window's events run after each row. A count
// past 32767 is an overflow.
std::vector<int> CountUsesInRows(const RowTable& rows, std::span<const std::string> names,
                                 bool literal, AnalysisEvents& events);

// For each name, the number of lines that use it in a series of working
// files, taken one after the other; the progress display moves over each
// file as it is read. The literal loops count a file's lines as they read
// it; the project's word index notes the file and counts once, at the end.
class UsesInFiles {
 public:
  UsesInFiles(FrmTallowmere& w, std::span<const std::string> names);

  // Takes the next file, a module's file in the working folder: its size
  // in bytes. Raises what taking the size raises (the index reads the file
  // here, unless it holds its current content already).
  std::int64_t Open(const std::string& fileName);
  // Reads the file opened last, whose size was total. Raises what reading
  // it raises, and an overflow when a count passes 32767.
  void Read(std::int64_t total);
  // Raises the overflow the literal loops would have met in the files read
  // so far; for a failure between two files, which the line-by-line count
  // would only have reached after those files.
  void CheckSoFar();
  // Raises an overflow when a count passes 32767.
  std::vector<int> Counts();

 private:
  FrmTallowmere& w_;
  std::span<const std::string> names_;
  const std::string folder_;            // the working folder, with its separator
  std::string path_;                    // the file opened last
  std::vector<int> counts_;             // the literal loops'
  std::vector<std::uint32_t> indexed_;  // the files noted in the index
  std::int64_t done_ = 0;               // the read loop's count at the end of the file
  bool empty_ = true;                   // no line in the file
};

}  // namespace tallowmere
