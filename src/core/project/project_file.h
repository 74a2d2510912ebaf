#pragma once

#include <string>

namespace tallowmere {

class FrmTallowmere;

// Fills ListModules with the source files a project file lists.
void GetModulesNames(FrmTallowmere& w, const std::string& projectPath);

}  // namespace tallowmere
