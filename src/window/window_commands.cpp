#include "window/window_commands.h"

#include <utility>

#include "core/run/cleaning_run.h"
#include "core/form/frm_tallowmere.h"
#include "window/form_lifecycle.h"
#include "window/handler_commands.h"
#include "window/use_rule_commands.h"

namespace tallowmere {

WindowCommands::WindowCommands(FrmTallowmere& w, std::string programFolder, View view)
    : w_(w), programFolder_(std::move(programFolder)), view_(std::move(view)) {}

bool WindowCommands::Busy() const { return runDepth_ > 0 || w_.Running(); }

void WindowCommands::Open(bool fromMenu, const ProjectChooser& chooser) {
  // Opening mid-run would pull the working folder from under the run, and
  // a second open while one copies the project would mix the two.
  if (Busy() || opening_) return;
  opening_ = true;
  if (fromMenu) {
    mnuFileOpenProject_Click(w_, chooser);
  } else {
    ComOpenVBP_Click(w_, chooser);
  }
  opening_ = false;
  view_.refresh();
}

void WindowCommands::OpenFile(const std::string& path) {
  if (Busy()) return;
  OpenProject(w_, path);
  view_.refresh();
}

std::string WindowCommands::Scope(const ScriptScope& scope) {
  std::string problem = ApplyScriptScope(w_, scope);
  view_.refresh();
  return problem;
}

void WindowCommands::Run(bool fromMenu, std::span<const Stage> stages) {
  // A run started from within a run keeps the handlers and the keep list
  // the outer one has.
  if (!Busy() && (!ReadChosenTemplate(w_) || !ReadChosenKeepList(w_))) {
    view_.refresh();
    return;
  }
  ++runDepth_;
  view_.refresh();
  if (fromMenu) {
    mnuOptionsDetect_Click(w_, stages);
  } else {
    ComDetectUnusedDeclarations_Click(w_, stages);
  }
  --runDepth_;
  // The model keeps a stop request until the outermost run has ended, so a
  // close asked for during nested runs waits for that one.
  if (closePending_ && runDepth_ == 0) {
    if (Close()) view_.close();
    return;
  }
  view_.runEnded();
  view_.refresh();
}

void WindowCommands::Help(const HelpViewer& viewer) {
  mnuHelpContents_Click(w_, programFolder_, viewer);
  view_.refresh();
}

void WindowCommands::Stop() {
  w_.RequestStop();
  view_.refresh();
}

bool WindowCommands::Close() {
  if (Busy()) {
    // The run stops after its current stage has written its file; the
    // window closes when the run has returned.
    closePending_ = true;
    w_.RequestStop();
    return false;
  }
  if (!unloaded_) {
    unloaded_ = true;
    Form_Unload(w_);
    view_.refresh();
  }
  return true;
}

void WindowCommands::ClickCheck(int index) {
  const int next = w_.Check(index) == 0 ? 1 : 0;
  w_.Guard("Check_Click", [&] { w_.SetCheck(index, next); });
  view_.refresh();
}

void WindowCommands::ClickRow(int row) {
  if (row < 0) return;
  w_.Guard("ListModules_Click", [&] { w_.SelectRow(row); });
  view_.refresh();
}

}  // namespace tallowmere
