#pragma once

#include <string>
#include <string_view>

#include "core/base/row_table.h"
#include "core/project/line_map.h"

namespace tallowmere {

class StageEvents;

// What the first cleaning reads besides the module's text.
struct CleaningInput {
  std::string_view fileName;    // its last three letters are the module's kind
  bool removeComments = false;  // kRemoveComments
  std::string_view lineBreak = "\r\n";
};

// The first stage of every run on a module's text: its continued statements
// joined, one declared name per line, module-level Dim made Private and,
// with input.removeComments set, comments removed.
// Gathers the module's objects into objects (emptied first; a failure leaves
// those found before it) and tells events the progress and the failures of
// the parts it goes on after, as the stage does; raises the failures that end
// it. When map is given, it gets for each line written the lines read that
// made it.
std::string FirstCleaningText(std::string_view text, const CleaningInput& input,
                              StageEvents& events, RowTable& objects, LineMap* map = nullptr);

}  // namespace tallowmere
