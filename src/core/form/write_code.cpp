/*
 * Writes a module's working file, either raising a failure or, in WriteCode, handling it under the
 * window's Guard.
 */
#include "core/form/write_code.h"

#include "core/form/frm_tallowmere.h"

namespace tallowmere {

void WriteWorkingFile(FrmTallowmere& w, const std::string& fileName, std::string text) {
  w.files.Write(w.WorkingPath(fileName), std::move(text));
}

bool WriteCode(FrmTallowmere& w, const std::string& fileName, std::string text) {
  // If the write throws, the progress is never reset.
  return w.Guard("WriteCode", [&] {
    WriteWorkingFile(w, fileName, std::move(text));
    w.ResetProgress();
  });
}

}  // namespace tallowmere
