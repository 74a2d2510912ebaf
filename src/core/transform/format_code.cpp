#include "core/transform/format_code.h"

#include <cstdint>

#include "core/base/failure.h"
#include "core/form/frm_tallowmere.h"
#include "core/form/module_text.h"
#include "core/transform/code_formatter.h"

namespace tallowmere {

std::optional<std::string> FormatCode(FrmTallowmere& w, const std::string& fileName) {
  std::optional<std::string> result;
  w.Guard("FormatCode", [&] {
    ModuleText module(w, fileName);
    LineSource& lines = module.Lines();
    CodeFormatter formatter;
    std::string text;
    text.reserve(module.Text().size() + module.Text().size() / 2);
    // The progress follows the lines as written, so the bar may reach its
    // end before the last line; the 32-bit count is kept as the reader's.
    std::int64_t done = 0;
    while (!lines.AtEnd()) {
      done += static_cast<std::int64_t>(formatter.Add(lines.ReadLine(), text)) + 2;
      if (done > INT32_MAX) throw MakeFailure(VbError::kOverflow);
      w.DoEvents();
      w.SetProgressBar(lines.Total(), done);
    }
    result = std::move(text);
  });
  return result;
}

}  // namespace tallowmere
