#include "core/steps/error_handlers_step.h"

#include "core/base/handler_template.h"
#include "core/form/form_events.h"
#include "core/form/frm_tallowmere.h"
#include "core/form/module_text.h"
#include "core/transform/write_error_handlers.h"

namespace tallowmere {

std::optional<std::string> WriteErrorHandlers(FrmTallowmere& w, const std::string& fileName) {
  std::optional<std::string> result;
  w.Guard("WriteErrorHandlers", [&] {
    ModuleText module(w, fileName);
    FormEvents events(w);
    // A copy: a window may change the choice while the stage lets its
    // events through.
    const HandlerTemplate handler = w.errorHandlers.For(fileName);
    LineMap map;
    // Formatted handlers, when the code is formatted: else the next run's
    // formatting would move every line of them.
    std::vector<Finding> left;
    result = w.Check(kFormatCode) == 1
                 ? InsertFormattedErrorHandlers(module.Text(), fileName, handler, events, &map,
                                                w.layout, &left)
                 : InsertErrorHandlers(module.Text(), fileName, handler, events, &map, &left);
    w.lineTracker.SetStageMap(std::move(map));
    w.findings.insert(w.findings.end(), left.begin(), left.end());
  });
  return result;
}

}  // namespace tallowmere
