#include "core/steps/fit_long_lines_step.h"

#include "core/base/failure.h"
#include "core/form/frm_tallowmere.h"
#include "core/form/write_code.h"
#include "core/prepare/fit_long_lines.h"

namespace tallowmere {

void FitLongLines(FrmTallowmere& w, const std::vector<std::string>& modules) {
  for (const std::string& name : modules) {
    w.Guard("FitLongLines", [&] {
      WorkingFiles::Text text;
      try {
        text = w.files.Read(w.WorkingPath(name));
      } catch (const Failure& failure) {
        // Its stages have reported the missing file already.
        if (failure.Number() == 53 || failure.Number() == 76) return;
        throw;
      }
      if (auto fitted = FitLongLinesText(*text)) WriteWorkingFile(w, name, *fitted);
    });
  }
}

}  // namespace tallowmere
