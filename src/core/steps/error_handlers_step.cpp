/*
 * Produces a module's text with error handlers inserted, choosing formatted or plain insertion by
 * the format option, and records the line map and the findings for procedures left without a
 * handler.
 */
#include "core/steps/error_handlers_step.h"

#include "core/base/handler_template.h"
#include "core/project_run/project_run.h"
#include "core/steps/module_text.h"
#include "core/steps/step_events.h"
#include "core/transform/write_error_handlers.h"

namespace tallowmere {

std::optional<std::string> WriteErrorHandlers(ProjectRun& run, const std::string& fileName) {
  // Set only inside the guard, so a caught failure returns it empty.
  std::optional<std::string> result;
  run.Guard("WriteErrorHandlers", [&] {
    ModuleText module(run, fileName);
    StepEvents events(run);
    const HandlerTemplate& handler = run.options.handlers.For(fileName);
    LineMap map;
    // Formatted handlers, when the code is formatted: else the next run's
    // formatting would move every line of them.
    std::vector<Finding> left;
    result = run.options.format
                 ? InsertFormattedErrorHandlers(module.Text(), fileName, handler, events, &map,
                                                run.options.layout, &left)
                 : InsertErrorHandlers(module.Text(), fileName, handler, events, &map, &left);
    run.project.lineTracker.SetStageMap(std::move(map));
    // Reached only after insertion succeeded: a failure above skips both the map and the findings.
    run.result.findings.insert(run.result.findings.end(), left.begin(), left.end());
  });
  return result;
}

}  // namespace tallowmere
