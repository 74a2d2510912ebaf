#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/project/working_files.h"
#include "core/stage_api/finding.h"

namespace tallowmere {

class ProjectRun;
struct Project;

// Takes one stage's work on a module into the line tracker: made before the
// stage, done after it, with the findings the stage added in between.
class StageTrace {
 public:
  StageTrace(ProjectRun& run, std::string module);
  void Done();

 private:
  ProjectRun* run_;
  std::string module_;
  WorkingFiles::Text before_;
  std::size_t findingsBefore_;
};

// Every finding's line in the working copy as the files now stand, and its
// line and column in the user's file.
void UpdateWorkingLines(Project& project, std::vector<Finding>& findings);

}  // namespace tallowmere
