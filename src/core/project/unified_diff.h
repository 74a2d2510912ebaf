#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// The changes that turn before into after, as a unified diff under the
// headers "--- " oldName and "+++ " newName, with context unchanged lines
// around each change; empty when the texts are equal. Lines end at "\n" and
// compare as bytes, so a carriage return belongs to its line and a file with
// CR LF ends goes through patch unchanged. A last line without "\n" is marked
// as diff marks it; a name with a blank in it ends with a tab, so that patch
// reads all of it.
std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view oldName,
                        std::string_view newName, int context = 3);

// As UnifiedDiff, but lines compare without their line ends ("\n" or
// "\r\n"), and a line only after has takes the first line end of before: a
// file stored with LF ends (a git checkout) against its copy with CR LF
// ends shows only the real changes, and the diff applies to that file.
std::string UnifiedDiffInLineEndsOf(std::string_view before, std::string_view after,
                                    std::string_view oldName, std::string_view newName,
                                    int context = 3);

}  // namespace tallowmere
