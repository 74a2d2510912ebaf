#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

class StageEvents;

// Checks one code line after the header: before the first procedure a
// module-level Dim becomes Private, and a declaration of several names
// becomes one declaration line per name, each led by the first keyword of
// kDeclarationTypes found; statements that a colon joins to a declaration
// go on a line of their own. Returns the new text, which may hold lineBreak;
// line itself gets the Dim replacement. After a failure, told to events as
// VerifyLine's, the line comes back as it was given.
std::string VerifyLine(std::string& line, bool moduleLevel, std::string_view lineBreak,
                       StageEvents& events);

// True when the first ", " of s seems to lie in a string literal, or s is no
// declaration: the line must not be split. True after a failure as well,
// which is told to events as IsText's.
bool IsText(std::string_view s, StageEvents& events);

// True when the first ", " of s seems to lie inside parentheses (a parameter
// list, array bounds). Only looks at positions, so it cannot fail.
bool IsInProced(std::string_view s);

}  // namespace tallowmere
