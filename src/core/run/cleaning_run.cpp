#include "core/run/cleaning_run.h"

#include <optional>
#include <string>

#include "core/project/write_code.h"
#include "core/run/frm_tallowmere.h"
#include "core/run/stage_table.h"

namespace tallowmere {
namespace {

void PerformStage(FrmTallowmere& w, const Stage& stage, const std::string& name) {
  if (stage.Rewrite != nullptr) {
    stage.Rewrite(w, name);
    return;
  }
  std::optional<std::string> text = stage.Produce(w, name);
  // A failed stage has no new text: the working file keeps the previous one.
  if (text) WriteCode(w, name, *text);
}

void ResetCounters(FrmTallowmere& w) {
  w.state.DimTotal = 0;
  w.state.PrivateTotal = 0;
  w.state.PublicTotal = 0;
  w.state.DimUnused = 0;
  w.state.PrivateUnused = 0;
  w.state.PublicUnused = 0;
}

// Marks the model busy for as long as a run lasts, failures included.
class RunningScope {
 public:
  explicit RunningScope(FrmTallowmere& w) : w_(w) { w_.SetRunning(true); }
  ~RunningScope() { w_.SetRunning(false); }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  FrmTallowmere& w_;
};

}  // namespace

void CheckModule(FrmTallowmere& w, int index) {
  w.Guard("CheckModule", [&] {
    const std::string name = w.ListModules().Row(index);
    w.SetStatusText("");
    w.ResetProgress();
    for (const Stage& stage : Stages()) {
      if (stage.check >= 0 && w.Check(stage.check) != 1) continue;
      w.SetStatus(stage.opening + name + "].", kDarkRed);
      PerformStage(w, stage, name);
      w.SetStatus(stage.opening + name + "]. Done.", kDarkBlue);
      if (stage.ShowCounts != nullptr) stage.ShowCounts(w);
      if (w.StopRequested()) break;
    }
    w.SetStatus("All done.", kDarkBlue);
  });
}

void ComDetectUnusedDeclarations_Click(FrmTallowmere& w) {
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
    if (w.Check(kEntireProject) == 1) {
      const int n = w.ListModules().Count();
      for (int i = 0; i < n && !w.StopRequested(); ++i) {
        w.state.ModuleIndex = static_cast<std::int16_t>(i);
        w.SelectRow(i);
        CheckModule(w, i);
      }
      w.state.ModuleIndex = 0;
    } else {
      CheckModule(w, w.state.ModuleIndex);
    }
    w.SetPointer(MousePointer::kDefault);
    w.ResetProgress();
    w.ChecksEnabled(true);
  });
}

void mnuOptionsDetect_Click(FrmTallowmere& w) {
  w.Guard("mnuOptionsDetect_Click", [&] { ComDetectUnusedDeclarations_Click(w); });
}

}  // namespace tallowmere
