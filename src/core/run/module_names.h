#pragma once

#include <string>

namespace tallowmere {

class FrmTallowmere;

// Fills ListModules with the modules the project file at projectPath lists,
// moving the progress bar line by line; a one-module list selects its row.
// False after a failure (its box shown), when the list may lack entries.
bool GetModulesNames(FrmTallowmere& w, const std::string& projectPath);

}  // namespace tallowmere
