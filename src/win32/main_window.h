#pragma once

#include <windows.h>
// windows.h first: commctrl.h builds on it.
#include <commctrl.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "core/form/frm_tallowmere.h"
#include "core/run/unattended_front_end.h"
#include "window/window_commands.h"

namespace tallowmere {

class FindingsWindow;
class ReviewWindow;

// The window of the program on Windows: a Win32 view over the same model as
// the Qt window, with the same controls, places, menus and commands. Every
// click goes to the model's handler, and the controls are brought up to date
// from the model after each handler and whenever the run lets events
// through.
class MainWindow : public FrontEnd {
 public:
  // unattended: set while a script drives the window, boxes are written
  // there instead of waiting for a click.
  MainWindow(HINSTANCE instance, std::string programFolder, std::FILE* unattended);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND Handle() const { return window_; }
  FrmTallowmere& Model() { return w_; }
  void Show();
  // The commands as their buttons (fromMenu false) or menu items start them.
  void OpenCommand(bool fromMenu);
  void OpenProjectFile(const std::string& path);
  // The modules a scripted run covers; empty when set, else the problem.
  std::string ScopeCommand(const ScriptScope& scope) { return commands_.Scope(scope); }
  void RunCommand(bool fromMenu);
  void HelpCommand();
  void FindingsCommand();
  // Shows what the working copy changes of the user's files, to take back.
  void ReviewCommand();
  void StopCommand();
  // The Options menu's error handlers; the template comes from a file dialog.
  void HandlersCommand(HandlerKind kind);
  // What counts as a use: a procedure's own uses, and the keep list (from a
  // file dialog).
  void IgnoreSelfUsesCommand();
  void IgnoreMissingCommand();
  void KeepListCommand();
  void NoKeepListCommand();
  // Asks the window to close as its close box does.
  void Close();
  // Closes it now.
  void Destroy();
  // A run is in progress: opening is refused and closing waits for it.
  bool Busy() const { return commands_.Busy(); }

  // Hands one message to the window's shortcuts and keyboard navigation;
  // true when they took it.
  bool TranslateInput(MSG& message);

  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
  void ProcessEvents() override;
  void ModelChanged(Change what) override;
  // The status line is drawn from the model when events are processed.
  bool WantsEveryScan() const override { return false; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void BuildControls();
  void Layout();
  void MakeFonts();
  void Command(int id, int notification);
  void ClickRow();
  void Refresh();
  void RefreshModules();
  HBRUSH StaticColours(HWND control, HDC dc);
  // The module list's rows at the window's font; a missing module greyed.
  int ModuleRowHeight() const;
  void DrawModuleRow(const DRAWITEMSTRUCT& item);
  int Scaled(int twips) const;

  SilentFrontEnd quiet_;  // the model's view until the controls exist
  FrmTallowmere w_{quiet_};
  HINSTANCE instance_;
  std::string programFolder_;
  std::unique_ptr<UnattendedFrontEnd> unattended_;
  std::unique_ptr<FindingsWindow> findings_;
  std::unique_ptr<ReviewWindow> review_;

  HWND window_ = nullptr;
  HACCEL shortcuts_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  HIMAGELIST openImage_ = nullptr;
  std::array<HBRUSH, 3> countBrushes_{};
  int countWidening_ = 0;  // twips the count boxes grow by for the widest count

  HWND labModules_ = nullptr;
  HWND listModules_ = nullptr;
  HWND progressBar_ = nullptr;
  std::array<HWND, kCheckCount> checks_{};
  std::array<HWND, kLabelCount> captions_{};
  std::array<HWND, kLabelCount> counts_{};
  HWND madePrivateCaption_ = nullptr;
  HWND madePrivate_ = nullptr;
  HWND comOpen_ = nullptr;
  HWND labInfo_ = nullptr;
  HWND comExit_ = nullptr;
  HWND comDetect_ = nullptr;

  WindowCommands commands_;
  unsigned dirty_ = 0;
};

}  // namespace tallowmere
