#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/project/module_list.h"

namespace tallowmere {

// Each module a project file's text lists, as its row of the module list, in
// the file's order: the entries of Form=, PropertyPage=, Designer=,
// UserControl= and UserDocument= lines, and what follows "; " in Module= and
// Class= lines.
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

// Where the program a project file describes starts, as its Startup= line
// says: Sub Main, something else (a form, "(None)"), or not said.
enum class Startup { kNotSaid, kSubMain, kOther };
Startup StartupOf(std::string_view text);

// The resource files a project file's text names (ResFile32="Res\App.res"
// gives Res\App.res), which VB needs to load the project.
std::vector<std::string> ResourceEntries(std::string_view text);

// The project text with every module entry's value and every resource
// file's name, on its own line only, cut to its bare file name, or changed
// to the name renamed gives for that value; every other byte stays.
std::string BareEntries(std::string_view projectText,
                        const std::map<std::string, std::string>& renamed = {});

}  // namespace tallowmere
