#pragma once

#include <string>
#include <string_view>

#include "core/base/row_table.h"
#include "core/prepare/first_cleaning.h"

namespace tallowmere {

class FrmTallowmere;

// The first stage of every run: rewrites the module's working file with its
// continued statements joined, one declared name per line, module-level Dim
// made Private and, with kRemoveComments set, comments removed. Gives the
// module's objects for the analyses of the same module: on failure the file
// stays as it was, and the objects are those gathered before the failure.
RowTable FirstCleaning(FrmTallowmere& w, const std::string& fileName);

// The first cleaning's input for the module fileName, from the option boxes.
CleaningInput CleaningInputOf(const FrmTallowmere& w, std::string_view fileName);

}  // namespace tallowmere
