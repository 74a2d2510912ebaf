#pragma once

#include <string>
#include <vector>

namespace tallowmere {

class ProjectRun;

// Fits the long lines of every module the run processed, after their last
// stage: joining continued statements may have made lines the IDE would not
// load. A module whose working file is missing is passed over.
void FitLongLines(ProjectRun& run, const std::vector<std::string>& modules);

}  // namespace tallowmere
