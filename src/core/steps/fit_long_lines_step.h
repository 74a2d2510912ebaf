#pragma once

#include <string>
#include <vector>

namespace tallowmere {

class FrmTallowmere;

// Fits the long lines of every module the run processed, after their last
// stage: joining continued statements may have made lines the IDE would not
// load. A module whose working file is missing is passed over.
void FitLongLines(FrmTallowmere& w, const std::vector<std::string>& modules);

}  // namespace tallowmere
