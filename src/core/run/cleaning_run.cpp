/*
 * Drives the window's run commands. RunningScope keeps the window busy for the whole call. A
 * selected-module run must have a row. The window's boxes give the options, and the window itself
 * serves as the events. The project goes to CleanProject or CleanUntilStable, and the result is
 * then shown on the window.
 */
#include "core/run/cleaning_run.h"

#include "core/form/form_options.h"
#include "core/form/frm_tallowmere.h"
#include "core/run/clean_project.h"

namespace tallowmere {
namespace {

// Marks the model busy for as long as a run lasts, failures included.
class RunningScope {
 public:
  explicit RunningScope(FrmTallowmere& w) : w_(w) { w_.BeginRun(); }
  // Runs on every exit from the command, so the window never stays busy.
  ~RunningScope() { w_.EndRun(); }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  FrmTallowmere& w_;
};

// A selected-module run needs a row: false, after asking for one, when none
// is selected.
bool ModuleChosen(FrmTallowmere& w) {
  // Passes unless the selected-module box reads 1 and the list has no selection.
  if (w.Check(kSelectedModule) != 1 || w.ListModules().Selected() != -1) return true;
  w.MsgBox("Please, select some module from the modules list.", MessageIcon::kInformation,
           w.Caption());
  return false;
}

}  // namespace

void ComDetectUnusedDeclarations_Click(FrmTallowmere& w, std::span<const Stage> stages) {
  RunningScope running(w);
  w.Guard("ComDetectUnusedDeclarations_Click", [&] {
    if (!ModuleChosen(w)) return;
    w.ShowResult(CleanProject(RunOptionsOf(w), w.project, w.context, w, stages));
  });
}

void mnuOptionsDetect_Click(FrmTallowmere& w, std::span<const Stage> stages) {
  // The menu item adds its own Guard around the button's handler.
  w.Guard("mnuOptionsDetect_Click", [&] { ComDetectUnusedDeclarations_Click(w, stages); });
}

std::vector<RunCounts> RunUntilStable(FrmTallowmere& w, int maxRounds,
                                      std::span<const Stage> stages) {
  RunningScope running(w);
  std::vector<RunCounts> rounds;
  w.Guard("ComDetectUnusedDeclarations_Click", [&] {
    if (!ModuleChosen(w)) return;
    RunResult result = CleanUntilStable(RunOptionsOf(w), w.project, w.context, w, maxRounds, stages);
    // The rounds are copied before the result is moved into ShowResult.
    rounds = result.rounds;
    w.ShowResult(std::move(result));
  });
  return rounds;
}

}  // namespace tallowmere
