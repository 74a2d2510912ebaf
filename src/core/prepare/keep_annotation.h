#pragma once

#include <string_view>

namespace tallowmere {

// A comment "' tallowmere: keep" (any letter case, blanks anywhere, and
// after it anything that begins with no letter or digit) is the
// user's word that a declaration stays whatever the analyses count: a name
// built at run time for CallByName, a member another program calls. It keeps
// the declaration on its line, or the one right below a line that holds
// nothing else.
inline constexpr std::string_view kKeepAnnotation = "' tallowmere: keep";

// Whether the line's comment (from its first apostrophe outside string
// literals) is a keep annotation.
bool EndsWithKeepAnnotation(std::string_view line);

// Whether the line holds a keep annotation and nothing else.
bool IsKeepAnnotationLine(std::string_view line);

}  // namespace tallowmere
