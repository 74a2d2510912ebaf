#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tallowmere {

class FrmTallowmere;

// The last run's findings in a table the user sorts by any column and
// narrows with a filter, each at its line in the user's file and in the
// working copy, with its verdict and why, and a count of the rows; the
// selected row's code shows below it: the working file's lines around the
// finding, or the user's file around a removed one. It stays open beside
// the window, follows each new run and opens again where the user left it:
// the Qt window's Findings dialog, drawn with Win32's list view.
class FindingsWindow {
 public:
  FindingsWindow(HINSTANCE instance, HWND owner);
  ~FindingsWindow();
  FindingsWindow(const FindingsWindow&) = delete;
  FindingsWindow& operator=(const FindingsWindow&) = delete;

  // Fills the table from the model's findings and empties the context.
  void ShowFindings(FrmTallowmere& w);
  // Shows the lines around the finding in the table's row as now sorted.
  void ShowContext(int row);
  // Where the user left it last, or, the first time, large enough for
  // twenty rows, every column whole and the code of one finding, as far as
  // the screen has room. From then on the model keeps where it stands.
  void PlaceFirst();
  void Show();
  bool Visible() const;
  bool TranslateInput(MSG& message);

 private:
  // One row as the run left it: the table sorts these, never the model.
  struct Row {
    std::string module;  // the module list's row, for reading the working file
    int line = 0;
    int workingLine = 0;
    std::vector<std::wstring> cells;    // as the columns show them
    std::vector<std::wstring> lowered;  // the same in lower case, for the filter
  };

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Layout();
  void KeepPlace();
  void ClearContext();
  void FillTable();
  void SortBy(int column);
  void Sort();

  FrmTallowmere* w_ = nullptr;
  HWND owner_ = nullptr;
  HWND window_ = nullptr;
  HWND filter_ = nullptr;
  HWND count_ = nullptr;
  HWND table_ = nullptr;
  HWND place_ = nullptr;
  HWND context_ = nullptr;
  HFONT font_ = nullptr;
  HFONT fixedFont_ = nullptr;
  std::vector<Row> rows_;
  bool placed_ = false;  // shown where it belongs: moves from now on are the user's
  int sortColumn_ = -1;
  bool ascending_ = true;
};

}  // namespace tallowmere
