#pragma once

#include <string>
#include <string_view>

#include "core/base/row_table.h"
#include "core/prepare/first_cleaning.h"

namespace tallowmere {

class ProjectRun;

// The first stage of every run: rewrites the module's working file with its
// continued statements joined, one declared name per line, module-level Dim
// made Private and, with stripComments set, comments removed. Gives the
// module's objects for the analyses of the same module: on failure the file
// stays as it was, and the objects are those gathered before the failure.
RowTable FirstCleaning(ProjectRun& run, const std::string& fileName);

// The first cleaning's input for the module fileName, from the options.
CleaningInput CleaningInputOf(const ProjectRun& run, std::string_view fileName);

}  // namespace tallowmere
