#pragma once

#include <string>

namespace tallowmere {

// The path itself when it exists; otherwise the same path found with each
// component compared case-insensitively (projects come from Windows), or the
// path unchanged when there is none.
std::string FindCaseInsensitive(const std::string& path);

}  // namespace tallowmere
