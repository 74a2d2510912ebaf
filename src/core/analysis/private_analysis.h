#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/analysis/analysis_events.h"
#include "core/analysis/analysis_result.h"

namespace tallowmere {

class FrmTallowmere;

// The Private analysis of the module's working file: marks, or with
// kRemoveUnused set removes, each Private declaration that no other row of
// the module uses, with the whole block of an unused procedure or type, and
// rewrites the file. objects are the module's, as its first cleaning gave
// them. Failures show a box (SearchPrivate or ScanPrivate); the
// file then stays as it was.
void SearchPrivate(FrmTallowmere& w, const std::string& fileName,
                   std::span<const std::string> objects);

// The same work on a module's text: the new text, without a line break
// after the last row, the declarations with their uses and the findings;
// nothing when the scan failed (reported as ScanPrivate). A module over
// 32767 lines raises the overflow SearchPrivate reports.
std::optional<AnalysisResult> SearchPrivateText(std::string_view text, const AnalysisInput& input,
                                                AnalysisEvents& events);

// LabPrivate and LabUnusedPrivate show the counters.
void ShowPrivateCounts(FrmTallowmere& w);

}  // namespace tallowmere
