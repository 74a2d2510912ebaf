/*
 * Writes a module's text into the project's working folder as the guarded step "WriteCode", and
 * resets progress only once the write returns.
 */
#include "core/project/write_code.h"

#include "core/run/frm_tallowmere.h"

namespace tallowmere {

void WriteWorkingFile(FrmTallowmere& w, const std::string& fileName, std::string_view text) {
  w.files.Write(w.WorkingPath(fileName), text);
}

bool WriteCode(FrmTallowmere& w, const std::string& fileName, std::string_view text) {
  return w.Guard("WriteCode", [&] {
    WriteWorkingFile(w, fileName, text);
    w.ResetProgress();
  });
}

}  // namespace tallowmere
