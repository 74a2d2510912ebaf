#include "core/steps/first_cleaning_step.h"

#include "core/form/form_events.h"
#include "core/form/frm_tallowmere.h"
#include "core/form/module_text.h"
#include "core/form/write_code.h"
#include "core/project/line_map.h"

namespace tallowmere {

CleaningInput CleaningInputOf(const FrmTallowmere& w, std::string_view fileName) {
  return {fileName, w.Check(kRemoveComments) == 1, w.state.LineBreak};
}

RowTable FirstCleaning(FrmTallowmere& w, const std::string& fileName) {
  RowTable objects;
  w.Guard("FirstCleaning", [&] {
    ModuleText module(w, fileName);
    LineMap map;
    FormEvents events(w);
    std::string clean =
        FirstCleaningText(module.Text(), CleaningInputOf(w, fileName), events, objects, &map);
    if (WriteCode(w, fileName, std::move(clean))) w.lineTracker.SetStageMap(std::move(map));
  });
  return objects;
}

}  // namespace tallowmere
