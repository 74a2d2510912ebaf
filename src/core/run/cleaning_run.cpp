#include "core/run/cleaning_run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "core/form/write_code.h"
#include "core/prepare/fit_long_lines.h"
#include "core/run/missing_modules.h"
#include "core/run/open_project.h"
#include "core/run/stage_trace.h"
#include "core/steps/fit_long_lines_step.h"

namespace tallowmere {
namespace {

// objects are the module's: its first cleaning sets them, its analyses read
// them.
void PerformStage(FrmTallowmere& w, const Stage& stage, const std::string& name,
                  RowTable& objects) {
  if (stage.Clean != nullptr) {
    objects = stage.Clean(w, name);
    return;
  }
  if (stage.Analyse != nullptr) {
    stage.Analyse(w, name, objects.Rows());
    return;
  }
  std::optional<std::string> text = stage.Produce(w, name);
  // A failed stage has no new text: the working file keeps the previous one.
  if (text) WriteCode(w, name, std::move(*text));
}

void ResetCounters(FrmTallowmere& w) {
  w.state.DimTotal = 0;
  w.state.PrivateTotal = 0;
  w.state.PublicTotal = 0;
  w.state.DimUnused = 0;
  w.state.PrivateUnused = 0;
  w.state.PublicUnused = 0;
}

// The modules a run goes through, for the step after the last of them.
void RememberModule(const FrmTallowmere& w, int index, std::vector<std::string>& processed) {
  if (index >= 0 && index < w.ListModules().Count() && !w.IsMissing(w.ListModules().Row(index))) {
    processed.push_back(w.ListModules().Row(index));
  }
}

// Marks the model busy for as long as a run lasts, failures included.
class RunningScope {
 public:
  explicit RunningScope(FrmTallowmere& w) : w_(w) { w_.BeginRun(); }
  ~RunningScope() { w_.EndRun(); }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  FrmTallowmere& w_;
};

void FitLongLinesTraced(FrmTallowmere& w, const std::vector<std::string>& modules) {
  std::vector<StageTrace> traces;
  traces.reserve(modules.size());
  for (const std::string& name : modules) traces.emplace_back(w, name);
  FitLongLines(w, modules);
  for (StageTrace& trace : traces) trace.Done();
}

}  // namespace

void CheckModule(FrmTallowmere& w, int index, std::span<const Stage> stages) {
  w.Guard("CheckModule", [&] {
    const std::string name = w.ListModules().Row(index);
    // A row the opening refused (it names the project file or one of the
    // tool's own files) is no module the stages may rewrite.
    const std::string& path = w.state.ProjectFilePath;
    const std::size_t folder = std::min(w.state.ProjectFolder.size(), path.size());
    if (NamesToolsFile(name, path.substr(folder))) throw MakeFailure(VbError::kFileNotFound);
    // Opening said it was not copied; every stage would only fail on it.
    if (w.IsMissing(name)) return;
    w.SetStatusText("");
    w.ResetProgress();
    RowTable objects;
    const bool publicBlocked = MissingBlocksPublic(w);
    for (const Stage& stage : stages) {
      if (stage.check >= 0 && w.Check(stage.check) != 1) continue;
      if (stage.check == kCheckPublic && publicBlocked) continue;
      w.SetStatus(stage.opening + name + "].", kDarkRed);
      StageTrace trace(w, name);
      PerformStage(w, stage, name, objects);
      trace.Done();
      w.SetStatus(stage.opening + name + "]. Done.", kDarkBlue);
      if (stage.ShowCounts != nullptr) stage.ShowCounts(w);
      if (w.StopRequested()) break;
    }
    w.SetStatus(w.StopRequested() ? "Stopped." : "All done.", kDarkBlue);
  });
}

void ComDetectUnusedDeclarations_Click(FrmTallowmere& w, std::span<const Stage> stages,
                                       bool tellNotJudged) {
  RunningScope running(w);
  w.Guard("ComDetectUnusedDeclarations_Click", [&] {
    if (w.Check(kSelectedModule) == 1 && w.ListModules().Selected() == -1) {
      w.MsgBox("Please, select some module from the modules list.", MessageIcon::kInformation,
               w.Caption());
      return;
    }
    w.files.BeginRun();
    w.findings.clear();
    ResetCounters(w);
    w.EmptyLabels();
    w.ChecksEnabled(false);
    if (tellNotJudged) TellPublicNotJudged(w);
    std::vector<std::string> processed;
    if (w.Check(kEntireProject) == 1) {
      const int n = w.ListModules().Count();
      for (int i = 0; i < n && !w.StopRequested(); ++i) {
        w.state.ModuleIndex = static_cast<std::int16_t>(i);
        w.SelectRow(i);
        RememberModule(w, i, processed);
        CheckModule(w, i, stages);
      }
      w.state.ModuleIndex = 0;
    } else {
      RememberModule(w, w.state.ModuleIndex, processed);
      CheckModule(w, w.state.ModuleIndex, stages);
    }
    FitLongLinesTraced(w, processed);
    UpdateWorkingLines(w);
    // A stop asked for after the last module's stages still ends the run as
    // a stopped one, so that the status line says what the caller reports.
    if (w.StopRequested() && w.StatusText() != "Stopped.") w.SetStatus("Stopped.", kDarkBlue);
    w.SetPointer(MousePointer::kDefault);
    w.ResetProgress();
    w.ChecksEnabled(true);
  });
}

void mnuOptionsDetect_Click(FrmTallowmere& w, std::span<const Stage> stages) {
  w.Guard("mnuOptionsDetect_Click", [&] { ComDetectUnusedDeclarations_Click(w, stages); });
}

}  // namespace tallowmere
