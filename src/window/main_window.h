#pragma once

#include <QMainWindow>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "core/form/frm_tallowmere.h"
#include "core/run/open_project.h"
#include "core/run/stage_table.h"
#include "core/run/unattended_front_end.h"
#include "window/help_command.h"
#include "window/window_commands.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tallowmere {

class FindingsDialog;
class ReviewDialog;

// What the window asks of the desktop: modal boxes, the open-file dialog and
// the help viewer. Empty members take the desktop's own; tests answer them.
struct DesktopHooks {
  std::function<void(const std::string& text, MessageIcon icon, const std::string& title)> message;
  // A question answered yes or no (the Review window's confirmations).
  std::function<bool(const std::string& text)> confirm;
  ProjectChooser chooser;
  HelpViewer helpViewer;
  // Set while a script drives the window: boxes are written here instead
  // of waiting for a click.
  std::FILE* unattended = nullptr;
};

// The window of the program: a view over the model. Every click goes to the
// model's handler, and the widgets are brought up to date from the model
// after each handler and whenever the run lets events through.
class MainWindow : public QMainWindow, public FrontEnd {
 public:
  explicit MainWindow(std::string programFolder, DesktopHooks hooks = {});

  FrmTallowmere& Model() { return w_; }
  // The stages a run goes through; tests give stages of their own.
  std::span<const Stage> RunStages() const { return stages_; }
  void SetRunStages(std::span<const Stage> stages) { stages_ = stages; }
  // The commands as their buttons (fromMenu false) or menu items start them.
  void OpenCommand(bool fromMenu);
  void OpenProjectFile(const std::string& path);
  // The modules a scripted run covers; empty when set, else the problem.
  std::string ScopeCommand(const ScriptScope& scope) { return commands_.Scope(scope); }
  void RunCommand(bool fromMenu);
  void HelpCommand();
  // Shows the last run's findings beside the window.
  void FindingsCommand();
  // Shows what the working copy changes of the user's files, to take back.
  void ReviewCommand();
  // Opens the window and saves a picture of it, for the README.
  bool SaveFindingsPicture(const QString& path);
  bool SaveReviewPicture(const QString& path);
  // Asks the run in progress to stop after its current stage.
  void StopCommand();
  // The Options menu's error handlers: a built-in, or the team's template
  // (a file dialog asks for it).
  void HandlersCommand(HandlerKind kind);
  void HandlerTemplateCommand(const std::string& path);
  // The Options menu's rules of what counts as a use: a procedure's own
  // uses, and the keep list (a file dialog asks for it; KeepListFileCommand
  // takes the file as that dialog would give it).
  void IgnoreSelfUsesCommand(bool ignore);
  void IgnoreMissingCommand(bool ignore);
  // The Options menu's code layout for Format code.
  void LayoutCommand(CodeLayout layout);
  void KeepListCommand();
  void KeepListFileCommand(const std::string& path);
  void NoKeepListCommand();
  // A run is in progress: opening is refused and closing waits for it.
  bool Busy() const { return commands_.Busy(); }

  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
  void ProcessEvents() override;
  void ModelChanged(Change what) override;
  // The status line is drawn from the model when events are processed.
  bool WantsEveryScan() const override { return false; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls(QWidget* client);
  void BuildMenus();
  void BuildHandlersMenu(QMenu* options);
  void BuildUseRuleItems(QMenu* options);
  void BuildLayoutMenu(QMenu* options);
  void ClickRow(int row);
  void Refresh();
  void RefreshModules();

  SilentFrontEnd quiet_;  // the model's view until the widgets exist
  FrmTallowmere w_{quiet_};
  std::span<const Stage> stages_ = Stages();
  std::string programFolder_;
  DesktopHooks hooks_;
  std::unique_ptr<UnattendedFrontEnd> unattended_;
  QString lastChosen_;

  std::array<QCheckBox*, kCheckCount> checks_{};
  std::array<QLabel*, kLabelCount> counts_{};
  QLabel* madePrivate_ = nullptr;
  QLabel* labModules_ = nullptr;
  QListWidget* listModules_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* labInfo_ = nullptr;
  QToolButton* comOpen_ = nullptr;
  QPushButton* comDetect_ = nullptr;
  QAction* mnuOpen_ = nullptr;
  QAction* mnuStop_ = nullptr;
  std::array<QAction*, 4> mnuHandlers_{};  // by HandlerKind
  QAction* mnuIgnoreSelfUses_ = nullptr;
  QAction* mnuIgnoreMissing_ = nullptr;
  std::array<QAction*, 2> mnuLayouts_{};  // by CodeLayout
  QAction* mnuKeepList_ = nullptr;
  QAction* mnuNoKeepList_ = nullptr;
  FindingsDialog* findings_ = nullptr;
  ReviewDialog* review_ = nullptr;

  WindowCommands commands_;
  unsigned dirty_ = 0;
};

}  // namespace tallowmere
