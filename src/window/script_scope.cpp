#include "window/script_scope.h"

#include "core/form/frm_tallowmere.h"
#include "core/project/module_choice.h"
#include "core/run/unattended_front_end.h"

namespace tallowmere {

std::string ApplyScriptScope(FrmTallowmere& w, const ScriptScope& scope) {
  if (scope.all && !scope.module) w.Guard("Check_Click", [&] { w.SetCheck(kEntireProject, 1); });
  if (!scope.module) return "";
  if (w.project.ProjectFilePath.empty()) return "--module needs a project to open";
  const ModuleChoice choice = ChooseModule(w.ListModules().Rows(), *scope.module);
  if (choice.row < 0) return choice.problem;
  w.Guard("Check_Click", [&] { w.SetCheck(kSelectedModule, 1); });
  // Through no selection first, so the click handling runs even when the
  // row is selected already (a project of one module).
  w.Guard("ListModules_Click", [&] {
    w.SelectRow(-1);
    w.SelectRow(choice.row);
  });
  return "";
}

bool RunCoveredAModule(const FrmTallowmere& w) {
  return w.StatusText() == "All done." || w.StatusText() == "Stopped.";
}

int ScriptExitStatus(const FrmTallowmere& w, bool runAsked, bool runCovered) {
  const int status = UnattendedExitStatus(w);
  return status == 0 && runAsked && !runCovered ? 1 : status;
}

}  // namespace tallowmere
