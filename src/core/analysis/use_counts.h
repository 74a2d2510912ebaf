#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/row_table.h"
#include "core/stage_api/stage_events.h"

namespace tallowmere {

// Adds one to the count of each name the line uses (the usage test). A
// count past 32767 is an overflow.
void AddLineUses(std::string_view line, std::span<const std::string> names,
                 std::vector<int>& counts);

// For each name, the number of rows that use it (the usage test), each row
// counted once; with literal set by the original's loops, otherwise through
// the names' leading words. The window's events run after each row. A count
// past 32767 is an overflow.
std::vector<int> CountUsesInRows(const RowTable& rows, std::span<const std::string> names,
                                 bool literal, StageEvents& events);

}  // namespace tallowmere
