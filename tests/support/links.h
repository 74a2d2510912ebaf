#pragma once

#include <string>

namespace tallowmere::testing {

// A symbolic link at link to target; false where the system refuses one
// (Windows without the privilege).
bool MakeLink(const std::string& target, const std::string& link);

// A link to a folder (target relative to the link's own folder): a symbolic
// link on POSIX, a junction on Windows; false where the system makes none
// (Wine makes no junctions).
bool MakeFolderLink(const std::string& target, const std::string& link);

}  // namespace tallowmere::testing
