#pragma once

#include <span>
#include <string>

namespace tallowmere {

class FrmTallowmere;

// The Dim analysis of the module's working file: marks, or with
// kRemoveUnused set removes, each Dim that no other row of its procedure
// uses, and rewrites the file. objects are the module's, as its first
// cleaning gave them. Failures show the box naming SearchDim; the file then
// stays as it was.
void SearchDim(FrmTallowmere& w, const std::string& fileName, std::span<const std::string> objects);

// LabDim and LabUnusedDim show the counters.
void ShowDimCounts(FrmTallowmere& w);

}  // namespace tallowmere
