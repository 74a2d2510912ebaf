#pragma once

#include <optional>
#include <string>

namespace tallowmere {

class ProjectRun;

// The error-handler stage: the module's working file with the handlers the
// options give its kind of module, for the run to write back; the result
// keeps a finding for each procedure left without one. Shows the
// "WriteErrorHandlers" error box and gives nothing when it fails, so the
// working file keeps the previous text.
std::optional<std::string> WriteErrorHandlers(ProjectRun& run, const std::string& fileName);

}  // namespace tallowmere
