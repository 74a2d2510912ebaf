#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/analysis/analysis_result.h"
#include "core/stage_api/stage_events.h"

namespace tallowmere {

// The Private analysis of a module's text: marks, or with input.remove
// leaves out, each Private declaration that no other row of the module uses,
// with the whole block of an unused procedure or type. Gives the new text,
// without a line break after the last row, the declarations with their uses
// and the findings; nothing when the scan failed (reported as ScanPrivate).
// A module over 32767 lines raises the overflow SearchPrivate reports.
std::optional<AnalysisResult> SearchPrivateText(std::string_view text, const AnalysisInput& input,
                                                StageEvents& events);

}  // namespace tallowmere
