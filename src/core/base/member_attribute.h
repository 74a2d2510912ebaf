#pragma once

#include <string_view>

namespace tallowmere {

// True for a line such as "Attribute Item.VB_UserMemId = 0": after its
// leading blanks it begins with "Attribute " and a word holding a ".". The
// IDE reads such a line as an attribute of the member declared right above
// it only while it stands directly under that line, in column 1.
bool IsMemberAttribute(std::string_view line);

}  // namespace tallowmere
