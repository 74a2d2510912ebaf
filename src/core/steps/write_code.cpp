/*
 * Writes text to a project's working file; for a run it does so under a guard that reports
 * failure, then resets the progress display.
 */
#include "core/steps/write_code.h"

#include "core/project_run/project_run.h"

namespace tallowmere {

void WriteWorkingFile(Project& project, const std::string& fileName, std::string text) {
  project.files.Write(project.WorkingPath(fileName), std::move(text));
}

bool WriteCode(ProjectRun& run, const std::string& fileName, std::string text) {
  return run.Guard("WriteCode", [&] {
    WriteWorkingFile(run.project, fileName, std::move(text));
    run.events.ResetProgress();
  });
}

}  // namespace tallowmere
