#pragma once

#include <string>
#include <string_view>

#include "core/analysis/analysis_result.h"
#include "core/base/row_table.h"
#include "core/stage_api/stage_events.h"

namespace tallowmere {

// Every line of the module's text, one row per line (the original's
// ListProcedure), moving the progress display after each. A module over
// 32767 lines is an overflow.
RowTable LoadModuleRows(std::string_view text, StageEvents& events);

// The rows, each followed by a line break, leaving out the rows that carry
// a module-level mark when the input removes unused rows.
std::string RebuildModule(const RowTable& rows, const AnalysisInput& input, LineMap& map);

}  // namespace tallowmere
