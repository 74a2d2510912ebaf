#include "core/run/clean_project.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/run/missing_modules.h"
#include "core/run/open_project.h"
#include "core/run/stage_trace.h"
#include "core/steps/fit_long_lines_step.h"
#include "core/steps/write_code.h"

namespace tallowmere {
namespace {

// objects are the module's: its first cleaning sets them, its analyses read
// them.
void PerformStage(ProjectRun& run, const Stage& stage, const std::string& name,
                  RowTable& objects) {
  if (stage.Clean != nullptr) {
    objects = stage.Clean(run, name);
    return;
  }
  if (stage.Analyse != nullptr) {
    stage.Analyse(run, name, objects.Rows());
    return;
  }
  std::optional<std::string> text = stage.Produce(run, name);
  // A failed stage has no new text: the working file keeps the previous one.
  if (text) WriteCode(run, name, std::move(*text));
}

// The modules a run goes through, for the step after the last of them.
void RememberModule(const Project& project, int index, std::vector<std::string>& processed) {
  if (index < 0 || index >= project.modules.Count()) return;
  const std::string& row = project.modules.Row(index);
  if (!project.IsMissing(row) && !project.IsCleanedElsewhere(row)) processed.push_back(row);
}

void FitLongLinesTraced(ProjectRun& run, const std::vector<std::string>& modules) {
  std::vector<StageTrace> traces;
  traces.reserve(modules.size());
  for (const std::string& name : modules) traces.emplace_back(run, name);
  FitLongLines(run, modules);
  for (StageTrace& trace : traces) trace.Done();
}

}  // namespace

void CheckModule(ProjectRun& run, int index, std::span<const Stage> stages) {
  RunEvents& events = run.events;
  run.Guard("CheckModule", [&] {
    const std::string name = run.project.modules.Row(index);
    // A row the opening refused (it names the project file or one of the
    // tool's own files) is no module the stages may rewrite.
    const std::string& path = run.project.ProjectFilePath;
    const std::size_t folder = std::min(run.project.ProjectFolder.size(), path.size());
    if (NamesToolsFile(name, path.substr(folder))) throw MakeFailure(VbError::kFileNotFound);
    // Opening said it was not copied; every stage would only fail on it.
    if (run.project.IsMissing(name)) return;
    // Cleaned with the project of the group that listed it first.
    if (run.project.IsCleanedElsewhere(name)) return;
    events.ShowStatusText("");
    events.ResetProgress();
    RowTable objects;
    const bool publicBlocked = MissingBlocksPublic(run.project, run.options);
    for (const Stage& stage : stages) {
      if (!stage.Enabled(run.options)) continue;
      if (stage.option == &RunOptions::publics && publicBlocked) continue;
      events.ShowStatus(stage.opening + name + "].", kDarkRed);
      StageTrace trace(run, name);
      PerformStage(run, stage, name, objects);
      trace.Done();
      events.ShowStatus(stage.opening + name + "]. Done.", kDarkBlue);
      if (stage.counts) run.ShowCounts(*stage.counts);
      if (events.StopRequested()) break;
    }
    events.ShowStatus(events.StopRequested() ? "Stopped." : "All done.", kDarkBlue);
  });
}

RunResult CleanProject(const RunOptions& options, Project& project, const RunContext& context,
                       RunEvents& events, std::span<const Stage> stages, bool tellNotJudged) {
  RunResult result;
  ProjectRun run(options, project, context, events, result);
  run.Guard("ComDetectUnusedDeclarations_Click", [&] {
    project.files.BeginRun();
    events.OnRunBegins();
    if (tellNotJudged) TellPublicNotJudged(run);
    std::vector<std::string> processed;
    if (options.scope == RunScope::kEntireProject) {
      const int n = project.modules.Count();
      for (int i = 0; i < n && !events.StopRequested(); ++i) {
        events.OnModuleBegins(i);
        RememberModule(project, i, processed);
        CheckModule(run, i, stages);
      }
      events.OnModulesWalked();
    } else {
      RememberModule(project, options.module, processed);
      CheckModule(run, options.module, stages);
    }
    FitLongLinesTraced(run, processed);
    UpdateWorkingLines(project, result.findings);
    // A stop asked for after the last module's stages still ends the run as
    // a stopped one, so that the status line says what the caller reports.
    if (events.StopRequested() && events.StatusShown() != "Stopped.") {
      events.ShowStatus("Stopped.", kDarkBlue);
    }
    events.OnRunEnds();
  });
  result.stopped = events.StopRequested();
  return result;
}

}  // namespace tallowmere
