#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/analysis_result.h"

namespace tallowmere {

class FrmTallowmere;

// The Dim analysis of the module's working file: marks, or with kRemoveUnused set
// removes, each Dim that no other row of its procedure uses, and rewrites the
// file. Failures show the box naming SearchDim; the file then stays as it was.
void SearchDim(FrmTallowmere& w, const std::string& fileName);

// The same work on a module's text: the new text, which ends with a line
// break after every line. Raises what SearchDim reports.
AnalysisResult SearchDimText(FrmTallowmere& w, std::string_view text, const std::string& fileName);

// Judges the Dim rows of the procedure in ListProcedure, marking the unused
// ones in place, and gives the procedure's new text without a final line
// break. headerLine is the file line of row 0, for the findings. After a
// failure (box naming ScanProcedure) nothing is given.
std::optional<std::string> ScanProcedure(FrmTallowmere& w, const std::string& fileName,
                                         int headerLine, std::vector<Finding>& findings);

// LabDim and LabUnusedDim show the counters.
void ShowDimCounts(FrmTallowmere& w);

}  // namespace tallowmere
