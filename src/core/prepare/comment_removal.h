#pragma once

#include <string>

namespace tallowmere {

// Cuts the comment off a line: a line that starts with an apostrophe becomes
// empty; otherwise the line ends before its first blank-and-apostrophe outside
// string literals, unless a double quote follows that apostrophe (directly or
// after one blank), in which case the whole line stays. Returns whether a
// comment was removed.
bool RemoveComment(std::string& line);

}  // namespace tallowmere
