#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

class FrmTallowmere;

// The module entry a line of a project file names ("..\Shared\Tools.bas"
// for "Module=Tools; ..\Shared\Tools.bas"), or false when it names none.
bool ModuleOfLine(std::string_view line, std::string& row);

// Fills ListModules with the source files a project file lists.
void GetModulesNames(FrmTallowmere& w, const std::string& projectPath);

}  // namespace tallowmere
