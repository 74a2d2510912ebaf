#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/analysis/analysis_result.h"
#include "core/stage_api/stage_events.h"

namespace tallowmere {

// The Dim analysis of a module's text: marks, or with input.remove leaves
// out, each Dim that no other row of its procedure uses. Gives the new text,
// which ends with a line break after every line, the Dim rows judged and the
// findings. A procedure whose scan fails (reported as ScanProcedure) keeps
// its lines; a procedure over 32767 lines raises the overflow SearchDim
// reports.
AnalysisResult SearchDimText(std::string_view text, const AnalysisInput& input,
                             StageEvents& events);

}  // namespace tallowmere
