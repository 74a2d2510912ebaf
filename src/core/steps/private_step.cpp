#include "core/steps/private_step.h"

#include <string_view>

#include "core/analysis/private_analysis.h"
#include "core/form/form_events.h"
#include "core/form/frm_tallowmere.h"
#include "core/steps/analysis_step.h"

namespace tallowmere {

void SearchPrivate(FrmTallowmere& w, const std::string& fileName,
                   std::span<const std::string> objects) {
  RunAnalysisStage(w, "SearchPrivate", fileName, [&](std::string_view text) {
    FormEvents events(w);
    return SearchPrivateText(text, AnalysisInputOf(w, fileName, objects), events);
  });
}

void ShowPrivateCounts(FrmTallowmere& w) {
  w.SetLabelCount(kLabPrivate, w.state.PrivateTotal);
  w.SetLabelCount(kLabUnusedPrivate, w.state.PrivateUnused);
}

}  // namespace tallowmere
