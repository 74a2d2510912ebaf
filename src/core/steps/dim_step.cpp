#include "core/steps/dim_step.h"

#include <optional>
#include <string_view>

#include "core/analysis/dim_analysis.h"
#include "core/form/form_events.h"
#include "core/form/frm_tallowmere.h"
#include "core/steps/analysis_step.h"

namespace tallowmere {

void SearchDim(FrmTallowmere& w, const std::string& fileName,
               std::span<const std::string> objects) {
  RunAnalysisStage(w, "SearchDim", fileName, [&](std::string_view text) {
    FormEvents events(w);
    return std::optional<AnalysisResult>(
        SearchDimText(text, AnalysisInputOf(w, fileName, objects), events));
  });
}

void ShowDimCounts(FrmTallowmere& w) {
  w.SetLabelCount(kLabDim, w.state.DimTotal);
  w.SetLabelCount(kLabUnusedDim, w.state.DimUnused);
}

}  // namespace tallowmere
