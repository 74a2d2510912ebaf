#pragma once

#include <string>
#include <string_view>

#include "core/base/row_table.h"
#include "core/project/line_map.h"

namespace tallowmere {

class FrmTallowmere;

// The first stage of every run: rewrites the module's working file with its
// continued statements joined, one declared name per line, module-level Dim
// made Private and, with kRemoveComments set, comments removed. Gives the
// module's objects for the analyses of the same module: on failure the file
// stays as it was, and the objects are those gathered before the failure.
RowTable FirstCleaning(FrmTallowmere& w, const std::string& fileName);

// The text FirstCleaning writes for a module of that file name (its kind
// counts) whose working file holds text. Gathers the module's objects into
// objects (emptied first; a failure leaves those found before it) and moves
// the progress as the stage does; raises failures instead of showing them.
// When map is given, it gets for each line written the lines read that made
// it.
std::string FirstCleaningText(FrmTallowmere& w, std::string_view fileName, std::string_view text,
                              RowTable& objects, LineMap* map = nullptr);

}  // namespace tallowmere
