#include "core/steps/public_step.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/form/form_events.h"
#include "core/form/frm_tallowmere.h"
#include "core/steps/analysis_step.h"
#include "core/steps/uses_in_files.h"

namespace tallowmere {

void SearchPublic(FrmTallowmere& w, const std::string& fileName,
                  std::span<const std::string> objects) {
  RunAnalysisStage(w, "SearchPublic", fileName, [&](std::string_view text) {
    FormEvents events(w);
    WorkingFolderModules others(w, fileName);
    return SearchPublicText(text, AnalysisInputOf(w, fileName, objects), others, events);
  });
}

std::vector<int> WorkingFolderModules::CountUses(std::span<const std::string> names) {
  UsesInFiles uses(w_, names, fileName_);
  const int modules = w_.ListModules().Count();
  // A view that reads the status only when it draws sees none of the pairs
  // scanned between two draws.
  const bool everyScan = w_.View().WantsEveryScan();
  // This loop runs once per module for every module analysed: it makes no
  // text of its own.
  try {
    for (int i = 0; i < modules; ++i) {
      if (!everyScan) i = uses.PassUnchanged(i);
      // Judged as if it were not in the project: the user asked so.
      if (w_.IsMissing(w_.ListModules().Row(i))) continue;
      const std::optional<std::int64_t> total = uses.Open(i);
      if (!total) continue;
      w_.ResetProgress();
      w_.SetScanningStatus(w_.ListModules().Row(i), fileName_);
      uses.Read(*total);
    }
  } catch (...) {
    w_.KeepStatusText();
    uses.CheckSoFar();
    throw;
  }
  w_.KeepStatusText();
  return uses.Counts();
}

void ShowPublicCounts(FrmTallowmere& w) {
  w.SetLabelCount(kLabPublic, w.state.PublicTotal);
  w.SetLabelCount(kLabUnusedPublic, w.state.PublicUnused);
}

}  // namespace tallowmere
