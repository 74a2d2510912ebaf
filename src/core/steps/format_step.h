#pragma once

#include <optional>
#include <string>

namespace tallowmere {

class ProjectRun;

// The formatting stage: the module's working file re-indented, for the run
// to write back. Shows the "FormatCode" error box and gives nothing when it
// fails, so the working file keeps the previous stage's text.
std::optional<std::string> FormatCode(ProjectRun& run, const std::string& fileName);

}  // namespace tallowmere
