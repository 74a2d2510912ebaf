#include "core/steps/format_step.h"

#include "core/form/form_events.h"
#include "core/form/frm_tallowmere.h"
#include "core/form/module_text.h"
#include "core/transform/code_formatter.h"

namespace tallowmere {

std::optional<std::string> FormatCode(FrmTallowmere& w, const std::string& fileName) {
  std::optional<std::string> result;
  w.Guard("FormatCode", [&] {
    ModuleText module(w, fileName);
    FormEvents events(w);
    LineMap map;
    result = FormatText(module.Text(), w.layout, events, &map);
    w.lineTracker.SetStageMap(std::move(map));
  });
  return result;
}

}  // namespace tallowmere
