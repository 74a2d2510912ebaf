#pragma once

#include <span>
#include <string>

namespace tallowmere {

class ProjectRun;

// The Private analysis of the module's working file: marks, or with remove
// set removes, each Private declaration that no other row of the module
// uses, with the whole block of an unused procedure or type, and rewrites
// the file. objects are the module's, as its first cleaning gave them.
// Failures show a box (SearchPrivate or ScanPrivate); the file then stays as
// it was.
void SearchPrivate(ProjectRun& run, const std::string& fileName,
                   std::span<const std::string> objects);

}  // namespace tallowmere
