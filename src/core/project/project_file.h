#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/project/module_list.h"

namespace tallowmere {

// Each module a project file's text lists, as its row of the module list, in
// the file's order: the entries of Form=, PropertyPage=, Designer= and
// UserControl= lines, and what follows "; " in Module= and Class= lines.
// afterLine follows every line with the bytes read so far.
void ForEachModuleEntry(std::string_view text,
                        const std::function<void(const std::string& row)>& entry,
                        const std::function<void(std::int64_t done)>& afterLine);

// The module entry a line of a project file names ("..\Shared\Tools.bas"
// for "Module=Tools; ..\Shared\Tools.bas"), or false when it names none.
bool ModuleOfLine(std::string_view line, std::string& row);

// The module list a project file's text gives, sorted as the list sorts; one
// that would overflow the list holds the rows before.
ModuleList ReadModuleList(std::string_view text);

// The project text with every module entry's value, on its own line only,
// cut to its bare file name; every other byte stays.
std::string BareEntries(std::string_view projectText);

}  // namespace tallowmere
