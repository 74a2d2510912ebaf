#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/analysis/analysis_result.h"

namespace tallowmere {

class ProjectRun;

// The file side of an analysis stage: reads the working module, hands its
// text to the analysis, writes back the text it gives and keeps its
// findings. An analysis that gives nothing (a failed scan) leaves the file
// as read, so no line is ever lost. A failure shows the box naming procedure.
void RunAnalysisStage(
    ProjectRun& run, std::string_view procedure, const std::string& fileName,
    const std::function<std::optional<AnalysisResult>(std::string_view text)>& analyse);

// What the analyses of the module fileName read: its objects as its first
// cleaning gave them, and the run's options.
AnalysisInput AnalysisInputOf(const ProjectRun& run, const std::string& fileName,
                              std::span<const std::string> objects);

}  // namespace tallowmere
