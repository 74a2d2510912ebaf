#pragma once

#include <windows.h>
// windows.h first: commctrl.h builds on it.
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "core/run/review_lines.h"

namespace tallowmere {

class FrmTallowmere;

// The place to review a run and take back what the user chooses: the
// modules the run changed, each with the lines it added and removed; the
// selected module's user file against its working copy, line by line, the
// changes coloured, with both line numbers and the finding beside its line;
// and "Take back this module", "Take back all" and "Undo take back", each
// after a confirmation that names the files: the Qt window's Review dialog,
// drawn with Win32's list view.
class ReviewWindow {
 public:
  // What the window asks of the desktop: a yes or no, and a box.
  struct Desktop {
    std::function<bool(const std::string& text)> confirm;
    std::function<void(const std::string& text, bool failed)> tell;
  };

  ReviewWindow(HINSTANCE instance, HWND owner, Desktop desktop);
  ~ReviewWindow();
  ReviewWindow(const ReviewWindow&) = delete;
  ReviewWindow& operator=(const ReviewWindow&) = delete;

  // Lists the modules the model's working copy changes, and shows the first.
  void ShowReview(FrmTallowmere& w);
  // Shows the module of the list's row.
  void ShowModule(int row);
  // The buttons' commands.
  void TakeBackModule();
  void TakeBackAll();
  void UndoTakeBack();
  // Where the user left it last, or beside the window.
  void PlaceFirst();
  void Show();
  bool Visible() const;
  bool TranslateInput(MSG& message);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DrawLine(NMLVCUSTOMDRAW& draw) const;
  void Layout();
  void KeepPlace();
  void TakeBack(const std::vector<std::string>& rows);

  Desktop desktop_;
  FrmTallowmere* w_ = nullptr;
  HWND owner_ = nullptr;
  HWND window_ = nullptr;
  HWND summary_ = nullptr;
  HWND modules_ = nullptr;
  HWND lines_ = nullptr;
  HWND takeBack_ = nullptr;
  HWND takeBackAll_ = nullptr;
  HWND undo_ = nullptr;
  HWND close_ = nullptr;
  HFONT font_ = nullptr;
  HFONT fixedFont_ = nullptr;
  std::vector<std::string> rows_;  // the modules as listed
  std::vector<ReviewLine> shown_;  // the lines of the module shown
  bool placed_ = false;
};

}  // namespace tallowmere
