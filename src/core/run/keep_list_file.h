#pragma once

#include <string>
#include <variant>

#include "core/project/keep_list.h"

namespace tallowmere {

// The keep list in the file at path, or the message that refuses it: the
// file that cannot be read, with the cause ("cannot read FILE: cause"), or
// the first line that is no name ("FILE: line N: ..."). The command line's
// --keep and the window's Options > Keep List read it alike, before
// anything is made.
std::variant<KeepList, std::string> ReadKeepListFile(const std::string& path);

}  // namespace tallowmere
