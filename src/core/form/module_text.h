#pragma once

#include <string>

#include "core/project/line_source.h"
#include "core/project/working_files.h"

namespace tallowmere {

class FrmTallowmere;

// A module's working file opened for the module read loop: its text stays
// alive while the lines are read. Opening takes the file's size first (a
// missing file fails here, before anything is read) and resets the progress.
class ModuleText {
 public:
  ModuleText(FrmTallowmere& w, const std::string& fileName);

  LineSource& Lines() { return lines_; }
  // After each line: let the window process events, then move the progress.
  void Step();
  const std::string& Text() const { return *text_; }

 private:
  FrmTallowmere& w_;
  WorkingFiles::Text text_;
  LineSource lines_;
};

}  // namespace tallowmere
