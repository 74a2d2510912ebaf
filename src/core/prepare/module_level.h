#pragma once

#include <string_view>

namespace tallowmere {

// True when a code line is the heading of a Sub, Function or Property, which
// ends the module level: after any leading blanks and tabs, an optional
// "Private ", "Public " or "Friend ", then an optional "Static ", then the
// procedure keyword. Indented headings count, since many projects indent
// them: taken for the module level, a procedure had its Dim lines turned
// into Private lines, which VB refuses inside a procedure.
bool BeginsProcedure(std::string_view line);

}  // namespace tallowmere
