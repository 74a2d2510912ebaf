#pragma once

#include <vector>

#include "core/analysis/analysis_result.h"

namespace tallowmere {

class RowTable;

// Takes out of each declared procedure's count of uses the rows of its own
// body that use its name: a Function's assignment to its name and a
// recursive call keep nobody's code alive. The heading stays counted, as
// the declaration's own row.
void LeaveOutSelfUses(const RowTable& rows, const Declarations& declared, std::vector<int>& uses);

}  // namespace tallowmere
