#pragma once

#include <string_view>

namespace tallowmere {

// True when the line is part of an error handler: its text after the leading
// blanks begins with "On Error GoTo " in any letter case, or it is a label
// whose word ends in "_Error", followed only by blanks or a comment.
bool IsErrorHandlerLine(std::string_view line);

// True when the line uses the name: the name stands between neighbours that
// make it a word of code (blanks, parentheses, points, commas), at the line's
// start or end, or right after "ReDim ", and no apostrophe comes before it.
// Lines of an error handler never count.
bool IsVarTrue(std::string_view line, std::string_view name);

}  // namespace tallowmere
