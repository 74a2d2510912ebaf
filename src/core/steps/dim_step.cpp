/*
 * Runs the Dim analysis on one module: the shared analysis stage reads its working file, passes
 * the text here with the run's options and the module's objects, and writes back the result.
 */
#include "core/steps/dim_step.h"

#include <optional>
#include <string_view>

#include "core/analysis/dim_analysis.h"
#include "core/project_run/project_run.h"
#include "core/steps/analysis_step.h"
#include "core/steps/step_events.h"

namespace tallowmere {

void SearchDim(ProjectRun& run, const std::string& fileName,
               std::span<const std::string> objects) {
  RunAnalysisStage(run, "SearchDim", fileName, [&](std::string_view text) {
    StepEvents events(run);
    return std::optional<AnalysisResult>(
        SearchDimText(text, AnalysisInputOf(run, fileName, objects), events));
  });
}

}  // namespace tallowmere
