/*
 * Re-indents a module's working text in the chosen layout and records its line map, returning the
 * text for the caller to write.
 */
#include "core/steps/format_step.h"

#include "core/project_run/project_run.h"
#include "core/steps/module_text.h"
#include "core/steps/step_events.h"
#include "core/transform/code_formatter.h"

namespace tallowmere {

std::optional<std::string> FormatCode(ProjectRun& run, const std::string& fileName) {
  std::optional<std::string> result;
  run.Guard("FormatCode", [&] {
    ModuleText module(run, fileName);
    StepEvents events(run);
    LineMap map;
    result = FormatText(module.Text(), run.options.layout, events, &map);
    run.project.lineTracker.SetStageMap(std::move(map));
  });
  return result;
}

}  // namespace tallowmere
