#include "core/steps/analysis_step.h"

#include "core/form/frm_tallowmere.h"
#include "core/form/module_text.h"
#include "core/form/write_code.h"

namespace tallowmere {

void RunAnalysisStage(
    FrmTallowmere& w, std::string_view procedure, const std::string& fileName,
    const std::function<std::optional<AnalysisResult>(std::string_view text)>& analyse) {
  w.Guard(procedure, [&] {
    ModuleText module(w, fileName);
    auto result = analyse(module.Text());
    if (!result) return;
    WriteWorkingFile(w, fileName, std::move(result->text));
    w.lineTracker.SetStageMap(std::move(result->map));
    w.findings.insert(w.findings.end(), result->findings.begin(), result->findings.end());
  });
}

AnalysisInput AnalysisInputOf(const FrmTallowmere& w, const std::string& fileName,
                              std::span<const std::string> objects) {
  return {fileName,          objects,           w.Check(kRemoveUnused) == 1,
          w.state.LineBreak, w.literalCounting, &w.keepList,
          w.ignoreSelfUses};
}

}  // namespace tallowmere
