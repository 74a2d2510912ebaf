#include "core/steps/analysis_step.h"

#include "core/prepare/module_objects.h"
#include "core/project_run/project_run.h"
#include "core/steps/module_text.h"
#include "core/steps/write_code.h"

namespace tallowmere {

void RunAnalysisStage(
    ProjectRun& run, std::string_view procedure, const std::string& fileName,
    const std::function<std::optional<AnalysisResult>(std::string_view text)>& analyse) {
  run.Guard(procedure, [&] {
    ModuleText module(run, fileName);
    auto result = analyse(module.Text());
    if (!result) return;
    WriteWorkingFile(run.project, fileName, std::move(result->text));
    run.project.lineTracker.SetStageMap(std::move(result->map));
    run.result.findings.insert(run.result.findings.end(), result->findings.begin(),
                               result->findings.end());
  });
}

namespace {

// VB starts a program from the Sub Main of a standard module alone: one in
// a class or a form is a member as any other, unless the project does not
// say where it starts.
SubMain SubMainOf(Startup startup, const std::string& fileName) {
  if (startup == Startup::kNotSaid) return SubMain::kStarts;
  const bool standard = ModuleKind(fileName) == "BAS";
  return startup == Startup::kSubMain && standard ? SubMain::kStarts : SubMain::kJudged;
}

}  // namespace

AnalysisInput AnalysisInputOf(const ProjectRun& run, const std::string& fileName,
                              std::span<const std::string> objects) {
  const RunOptions& o = run.options;
  return {fileName,    objects,          o.remove, o.lineBreak, o.literalCounting, &o.keepList,
          o.ignoreSelfUses, SubMainOf(run.project.startup, fileName)};
}

}  // namespace tallowmere
