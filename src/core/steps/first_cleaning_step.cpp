/*
 * Runs a module's first cleaning and writes the cleaned text back, handing out the objects
 * gathered for the later analyses of the same module.
 */
#include "core/steps/first_cleaning_step.h"

#include "core/project/line_map.h"
#include "core/project_run/project_run.h"
#include "core/steps/module_text.h"
#include "core/steps/step_events.h"
#include "core/steps/write_code.h"

namespace tallowmere {

CleaningInput CleaningInputOf(const ProjectRun& run, std::string_view fileName) {
  return {fileName, run.options.stripComments, run.options.lineBreak};
}

RowTable FirstCleaning(ProjectRun& run, const std::string& fileName) {
  RowTable objects;
  run.Guard("FirstCleaning", [&] {
    ModuleText module(run, fileName);
    LineMap map;
    StepEvents events(run);
    std::string clean =
        FirstCleaningText(module.Text(), CleaningInputOf(run, fileName), events, objects, &map);
    // The line map is kept only when the write succeeded, so the tracker follows a map only when
    // the file holds its lines.
    if (WriteCode(run, fileName, std::move(clean))) {
      run.project.lineTracker.SetStageMap(std::move(map));
    }
  });
  return objects;
}

}  // namespace tallowmere
