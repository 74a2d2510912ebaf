#pragma once

#include <string_view>

namespace tallowmere {

// True when the line is part of an error handler: its text after the leading
// blanks begins with "On Error GoTo " in any letter case, or it is a label
// whose word ends in "_Error", followed only by blanks or a comment.
bool IsErrorHandlerLine(std::string_view line);

// True when the line uses the name, written in any letter case: the name stands as a whole word (no
// letter, digit or underscore right before or after it; the line's start and
// end count as blanks), or between an underscore and "(", or right after
// "ReDim ", and its first occurrence stands before the comment (the first
// apostrophe outside string literals). Lines of an error handler never count.
bool IsVarTrue(std::string_view line, std::string_view name);

// The same test on a line whose fold (FoldInto) is foldedLine, for a name
// given folded: for callers that test many names on a line, or a name on
// many lines, and fold each once instead of at every comparison.
bool IsVarTrueFolded(std::string_view line, std::string_view foldedLine,
                     std::string_view foldedName);

}  // namespace tallowmere
