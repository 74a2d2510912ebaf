/*
 * Runs the Private analysis on one module: the shared analysis stage reads its working file and
 * writes back whatever result the analysis returns, or nothing when it returns none.
 */
#include "core/steps/private_step.h"

#include <string_view>

#include "core/analysis/private_analysis.h"
#include "core/project_run/project_run.h"
#include "core/steps/analysis_step.h"
#include "core/steps/step_events.h"

namespace tallowmere {

void SearchPrivate(ProjectRun& run, const std::string& fileName,
                   std::span<const std::string> objects) {
  RunAnalysisStage(run, "SearchPrivate", fileName, [&](std::string_view text) {
    StepEvents events(run);
    return SearchPrivateText(text, AnalysisInputOf(run, fileName, objects), events);
  });
}

}  // namespace tallowmere
