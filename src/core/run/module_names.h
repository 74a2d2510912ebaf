#pragma once

#include <string>

namespace tallowmere {

class ProjectRun;

// Fills ListModules with the modules the project file at projectPath lists,
// moving the progress bar line by line; a one-module list selects its row.
// False after a failure (its box shown), when the list may lack entries.
bool GetModulesNames(ProjectRun& run, const std::string& projectPath);

}  // namespace tallowmere
