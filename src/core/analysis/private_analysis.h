#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/analysis_result.h"

namespace tallowmere {

class FrmTallowmere;

// The Private analysis of the module's working file: marks, or with kRemoveUnused set
// removes, each Private declaration that no other row of the module uses,
// with the whole block of an unused procedure or type, and rewrites the
// file. Failures show a box (SearchPrivate or ScanPrivate); the file then
// stays as it was.
void SearchPrivate(FrmTallowmere& w, const std::string& fileName);

// The same work on a module's text: the new text, without a line break after
// the last row; nothing when the scan failed. Raises what SearchPrivate
// reports.
std::optional<AnalysisResult> SearchPrivateText(FrmTallowmere& w, std::string_view text,
                                                const std::string& fileName);

// Judges the Private declarations of the module in ListProcedure, marking the
// unused ones in place, and gives the module's new text. After a failure
// (box naming ScanPrivate) nothing is given.
std::optional<std::string> ScanPrivate(FrmTallowmere& w, const std::string& fileName,
                                       std::vector<Finding>& findings);

// LabPrivate and LabUnusedPrivate show the counters.
void ShowPrivateCounts(FrmTallowmere& w);

}  // namespace tallowmere
