#include "core/form/module_text.h"

#include "core/form/frm_tallowmere.h"

namespace tallowmere {
namespace {

WorkingFiles::Text OpenWorkingFile(FrmTallowmere& w, const std::string& fileName) {
  const std::string path = w.WorkingPath(fileName);
  w.files.Size(path);
  w.ResetProgress();
  return w.files.Read(path);
}

}  // namespace

ModuleText::ModuleText(FrmTallowmere& w, const std::string& fileName)
    : w_(w), text_(OpenWorkingFile(w, fileName)), lines_(*text_) {}

void ModuleText::Step() {
  w_.DoEvents();
  w_.SetProgressBar(lines_.Total(), lines_.Done());
}

}  // namespace tallowmere
