#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

class FrmTallowmere;

// Loads every line of the module's text into ListProcedure, one row per line,
// moving the progress display after each.
void LoadModuleRows(FrmTallowmere& w, std::string_view text);

// The rows of ListProcedure, each followed by a line break, leaving out the
// rows that carry a module-level mark when kRemoveUnused is set.
std::string RebuildModule(FrmTallowmere& w);

// The row index a ListIndex row holds.
int RowIndexOf(FrmTallowmere& w, int declaration);

}  // namespace tallowmere
