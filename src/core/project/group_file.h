#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// The projects a project group's text lists ("VBGROUP 5.0", then a
// StartupProject= line and Project= lines), each entry as written
// ("..\Lib\Lib.vbp"), in the file's order. The keys are taken in any letter
// case and the blanks around an entry dropped: a group file is often
// written by hand.
std::vector<std::string> GroupEntries(std::string_view text);

// Whether a path names a project group: its name ends in ".vbg", any case.
bool IsGroupFileName(std::string_view path);

}  // namespace tallowmere
