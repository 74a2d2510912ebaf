/*
 * Fits over-long lines in each processed module's working file after its stages, each module
 * guarded on its own.
 */
#include "core/steps/fit_long_lines_step.h"

#include "core/base/failure.h"
#include "core/prepare/fit_long_lines.h"
#include "core/project_run/project_run.h"
#include "core/steps/write_code.h"

namespace tallowmere {

void FitLongLines(ProjectRun& run, const std::vector<std::string>& modules) {
  for (const std::string& name : modules) {
    run.Guard("FitLongLines", [&] {
      WorkingFiles::Text text;
      try {
        text = run.project.files.Read(run.project.WorkingPath(name));
      } catch (const Failure& failure) {
        // Its stages have reported the missing file already.
        if (failure.Number() == 53 || failure.Number() == 76) return;
        throw;
      }
      // Written back only when the fitter returns text; otherwise the file stays as read.
      if (auto fitted = FitLongLinesText(*text)) WriteWorkingFile(run.project, name, *fitted);
    });
  }
}

}  // namespace tallowmere
