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

// Adds to each name's count the lines of the working file at path that use
// it, moving the progress display over the file. The file's size is taken by
// the caller; a count past 32767 is an overflow.
void AddUsesInFile(FrmTallowmere& w, const std::string& path, std::int64_t total,
                   const RowTable& names, std::vector<int>& counts);

}  // namespace tallowmere
