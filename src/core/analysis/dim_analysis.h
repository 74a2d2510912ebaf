#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/analysis/analysis_events.h"
#include "core/analysis/analysis_result.h"

namespace tallowmere {

class FrmTallowmere;

// The Dim analysis of the module's working file: marks, or with
// kRemoveUnused set removes, each Dim that no other row of its procedure
// uses, and rewrites the file. objects are the module's, as its first
// cleaning gave them. Failures show the box naming SearchDim; the file then
// stays as it was.
void SearchDim(FrmTallowmere& w, const std::string& fileName,
               std::span<const std::string> objects);

// The same work on a module's text: the new text, which ends with a line
// break after every line, the Dim rows judged and the findings. A procedure
// whose scan fails (reported as ScanProcedure) keeps its lines; a procedure
// over 32767 lines raises the overflow SearchDim reports.
AnalysisResult SearchDimText(std::string_view text, const AnalysisInput& input,
                             AnalysisEvents& events);

// LabDim and LabUnusedDim show the counters.
void ShowDimCounts(FrmTallowmere& w);

}  // namespace tallowmere
