#pragma once

#include <span>
#include <string>

namespace tallowmere {

class ProjectRun;

// The Dim analysis of the module's working file: marks, or with remove set
// removes, each Dim that no other row of its procedure uses, and rewrites
// the file. objects are the module's, as its first cleaning gave them.
// Failures show the box naming SearchDim; the file then stays as it was.
void SearchDim(ProjectRun& run, const std::string& fileName, std::span<const std::string> objects);

}  // namespace tallowmere
