#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace tallowmere {

class FrmTallowmere;

// Which modules a scripted run covers, as the command line's --all and
// --module NAME say it, so that a script does not depend on the options
// the window happens to have stored.
struct ScriptScope {
  bool all = false;
  std::optional<std::string> module;
};

// Sets the scope boxes and selects the named row, each as a click would
// (the window stores them on closing like any click). Empty when done, else
// what to tell the user: a name that chooses no single row, or --module
// without an open project.
std::string ApplyScriptScope(FrmTallowmere& w, const ScriptScope& scope);

// Whether the last run went through at least one module: a run refused
// (no module selected) or over an empty list leaves the status line without
// its closing text.
bool RunCoveredAModule(const FrmTallowmere& w);

// The exit status of a scripted window: 1 after an error box, or when the
// run it was asked for covered no module; else 0.
int ScriptExitStatus(const FrmTallowmere& w, bool runAsked, bool runCovered);

// What a script does once its project is open, the same in both windows:
// the scope, then the run when one is asked for. A scope that chooses
// nothing ends the script at once (endNow, status 2) with its reason on err;
// a run that cleaned no module says so on err.
struct ScriptSteps {
  std::optional<int> endNow;
  bool covered = false;  // the run went through at least one module
};

// Window is either window's MainWindow: ScopeCommand, RunCommand, Model.
template <class Window>
ScriptSteps TakeScriptSteps(Window& window, const ScriptScope& scope, bool run, std::FILE* err) {
  ScriptSteps steps;
  if (const std::string problem = window.ScopeCommand(scope); !problem.empty()) {
    std::fprintf(err, "tallowmere: %s\n", problem.c_str());
    steps.endNow = 2;
    return steps;
  }
  if (!run) return steps;
  window.RunCommand(true);
  steps.covered = RunCoveredAModule(window.Model());
  if (!steps.covered) {
    std::fputs("tallowmere: the run cleaned no module; choose them with --all or --module NAME\n",
               err);
  }
  return steps;
}

}  // namespace tallowmere
