#pragma once

#include <functional>
#include <span>
#include <string>

#include "core/run/open_project.h"
#include "core/run/stage_table.h"
#include "window/help_command.h"
#include "window/script_scope.h"

namespace tallowmere {

class FrmTallowmere;

// The main window's commands as every window starts them, the Qt one and the
// native one for Windows: what may start when, runs started from within a
// run, and closing, which waits for a run to end. A window only draws the
// model and hands its clicks and keys here.
class WindowCommands {
 public:
  // What the commands ask of the window that holds them.
  struct View {
    // Brings the controls up to date with the model.
    std::function<void()> refresh;
    // Closes the window now (the options are stored by then).
    std::function<void()> close;
    // A run has ended and the window stays open.
    std::function<void()> runEnded;
  };

  WindowCommands(FrmTallowmere& w, std::string programFolder, View view);

  // A run is in progress: opening is refused and closing waits for it.
  bool Busy() const;
  // The commands as their buttons (fromMenu false) or menu items start them.
  void Open(bool fromMenu, const ProjectChooser& chooser);
  void OpenFile(const std::string& path);
  // The modules a scripted run covers; empty when set, else the problem.
  std::string Scope(const ScriptScope& scope);
  // A run through the given stages (tests give stages of their own).
  void Run(bool fromMenu, std::span<const Stage> stages = Stages());
  void Help(const HelpViewer& viewer);
  // Asks the run in progress to stop after its current stage.
  void Stop();
  // The window is asked to close: true when it may close now, its options
  // stored; false during a run, which stops after its current stage and
  // then closes the window.
  bool Close();
  // A click on option box index, or on a row of the module list.
  void ClickCheck(int index);
  void ClickRow(int row);

 private:
  FrmTallowmere& w_;
  std::string programFolder_;
  View view_;
  int runDepth_ = 0;
  bool opening_ = false;
  bool closePending_ = false;
  bool unloaded_ = false;
};

}  // namespace tallowmere
