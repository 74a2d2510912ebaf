#pragma once

#include <string>

namespace tallowmere::testing {

// A symbolic link at link to target; false where the system refuses one
// (Windows without the privilege).
bool MakeLink(const std::string& target, const std::string& link);

}  // namespace tallowmere::testing
