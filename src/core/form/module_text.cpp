/*
 * Opens a module's working file: resolves its path, takes its size, resets the progress, and holds
 * the text that was read.
 */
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
    : text_(OpenWorkingFile(w, fileName)) {}

}  // namespace tallowmere
