/*
 * Builds a ModuleText by reading a module's working file through the project's working files.
 */
#include "core/steps/module_text.h"

#include "core/project_run/project_run.h"

namespace tallowmere {
namespace {

WorkingFiles::Text OpenWorkingFile(ProjectRun& run, const std::string& fileName) {
  const std::string path = run.project.WorkingPath(fileName);
  // The result is ignored: the call only fails on a missing file before progress resets.
  run.project.files.Size(path);
  run.events.ResetProgress();
  return run.project.files.Read(path);
}

}  // namespace

ModuleText::ModuleText(ProjectRun& run, const std::string& fileName)
    : text_(OpenWorkingFile(run, fileName)) {}

}  // namespace tallowmere
