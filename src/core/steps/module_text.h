#pragma once

#include <string>

#include "core/project/working_files.h"

namespace tallowmere {

class ProjectRun;

// A module's working file opened for a stage: its text stays alive while the
// stage reads it. Opening takes the file's size first (a missing file fails
// here, before anything is read) and resets the progress.
class ModuleText {
 public:
  ModuleText(ProjectRun& run, const std::string& fileName);

  const std::string& Text() const { return *text_; }

 private:
  WorkingFiles::Text text_;
};

}  // namespace tallowmere
