#pragma once

#include <cstddef>
#include <string>

#include "core/project/working_files.h"

namespace tallowmere {

class FrmTallowmere;

// Takes one stage's work on a module into the line tracker: made before the
// stage, done after it, with the findings the stage added in between.
class StageTrace {
 public:
  StageTrace(FrmTallowmere& w, std::string module);
  void Done();

 private:
  FrmTallowmere* w_;
  std::string module_;
  WorkingFiles::Text before_;
  std::size_t findingsBefore_;
};

// Every finding's line in the working copy as the files now stand, and its
// line and column in the user's file.
void UpdateWorkingLines(FrmTallowmere& w);

}  // namespace tallowmere
