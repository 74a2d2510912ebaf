#pragma once

#include <string>

namespace tallowmere {

// Why the path given as the project cannot be one, as the message after
// "tallowmere-cli: ", or empty when it names a project file or a project
// group. Checked before
// anything is created, so a wrong path leaves no working folder behind.
std::string ProjectPathProblem(const std::string& path);

}  // namespace tallowmere
