// The Windows window's Findings table, driven through its controls under
// Wine: it opens with twenty rows in view and keeps where the user leaves
// it, the filter narrows the rows in any column and any case and says how
// many it leaves, and the selected row's code shows below the table.
// windows.h before the common controls, which build on it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "findings_window.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

// Collects every window below parent whose class name matches className regardless of case, in
// enumeration order; EnumChildWindows reaches nested children too. The result is empty when
// nothing matches, so a caller using at(0) throws instead of getting a null handle.
std::vector<HWND> Children(HWND parent, const wchar_t* className) {
  // The callback receives only one LPARAM, so the class wanted and the list being built travel
  // together in this struct.
  struct Search {
    const wchar_t* className;
    std::vector<HWND> found;
  } search{className, {}};
  ::EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        // Class names longer than 63 characters are cut short by GetClassNameW and then never
        // match.
        wchar_t name[64] = {};
        ::GetClassNameW(child, name, 64);
        if (::lstrcmpiW(name, s.className) == 0) s.found.push_back(child);
        // TRUE keeps the enumeration going so that every match is collected, not just the first.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring TextOf(HWND window) {
  // Sized one past the reported length to leave room for the terminating null. The string is then
  // shrunk to the count GetWindowTextW actually copied, so no trailing nulls remain.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Builds a STATIC owner window and a model holding three findings, shows a FindingsWindow over
// them, and finds that window's list view, filter edit, code edit and count label by class and
// style.
class Win32Findings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list view class must be registered before the findings window creates its table.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    owner = ::CreateWindowExW(0, L"STATIC", L"Tallowmere", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                              nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    w.project.ProjectFolder = temp.Path() + "/";
    w.project.ProjectFolderName = "Proj";
    w.project.CleanFolderName = "Clean_Proj";
    // The working folder has to exist before tests write module files into it through WorkingPath.
    std::filesystem::create_directories(w.WorkingFolder());
    // The third row's module and name hold a non-ASCII byte, so the case-insensitive filter is
    // tested on more than plain letters.
    w.findings = {{"modTax.bas", 4, "dTotal", "Dim", "unused", false},
                  {"CInvoice.cls", 9, "mlCount", "Private", "unused", true},
                  {"modPre\xE7o.bas", 2, "sPre\xE7o", "Public", "made private", false}};
    w.findings[0].reason = kNoUseInProcedure;
    w.findings[1].reason = kNoUseInModule;
    w.findings[2].reason = kUsedInOwnModuleOnly;
    for (Finding& f : w.findings) {
      f.originalLine = f.line;
      f.workingLine = f.removed ? 0 : f.line;
      w.SetModulePath(f.module, f.module);
    }
    // ShowFindings comes before PlaceFirst and Show, the same order the place test repeats when it
    // recreates the window.
    window = std::make_unique<FindingsWindow>(::GetModuleHandleW(nullptr), owner);
    window->ShowFindings(w);
    window->PlaceFirst();
    window->Show();
    // The window is looked up as the owner's enabled popup first, and by its class name otherwise.
    const HWND shown = ::GetWindow(owner, GW_ENABLEDPOPUP);
    findings = shown != nullptr ? shown : ::FindWindowW(L"TallowmereFindings", nullptr);
    ASSERT_NE(findings, nullptr);
    table = Children(findings, WC_LISTVIEWW).at(0);
    // The single-line edit is the filter and the multi-line edit shows the selected row's code.
    for (HWND edit : Children(findings, WC_EDITW)) {
      if ((::GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE) == 0)
        filter = edit;
      else
        context = edit;
    }
    // The right-aligned static is the count label.
    for (HWND label : Children(findings, WC_STATICW)) {
      if ((::GetWindowLongW(label, GWL_STYLE) & SS_RIGHT) != 0) count = label;
    }
    ASSERT_TRUE(filter && context && count);
  }
  void TearDown() override {
    // The FindingsWindow is released while its owner still exists, and only then is the owner
    // destroyed.
    window.reset();
    ::DestroyWindow(owner);
  }
  // Counts the rows the table holds now, which is after the filter has been applied.
  int Rows() const { return ListView_GetItemCount(table); }

  testing::TempFolder temp;
  SilentFrontEnd view;
  // Declared after view so that view is constructed first and w can hold on to it.
  FrmTallowmere w{view};
  HWND owner = nullptr;
  std::unique_ptr<FindingsWindow> window;
  HWND findings = nullptr, table = nullptr, filter = nullptr, context = nullptr, count = nullptr;
};

TEST_F(Win32Findings, TheFilterNarrowsTheRowsAndCountsThem) {
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(TextOf(count), L"3 findings");
  // "private" matches CInvoice.cls by its kind and the third row by its verdict, giving 2 rows.
  // "removed" matches only the row whose removed flag is set. While a filter is active the count
  // reads "N of 3 findings".
  const struct {
    const wchar_t* filter;
    int rows;
    const wchar_t* count;
  } cases[] = {
      {L"private", 2, L"2 of 3 findings"},     // a kind and a verdict
      {L"MLCOUNT", 1, L"1 of 3 findings"},     // a name, in other letters
      {L"PRE\u00C7O", 1, L"1 of 3 findings"},  // an accented letter in other case
      {L"removed", 1, L"1 of 3 findings"},     // what became of the row
      {L"OWN MODULE", 1, L"1 of 3 findings"},  // why
      {L"nowhere", 0, L"0 of 3 findings"},
      {L"  ", 3, L"3 findings"},  // blanks alone filter nothing
  };
  for (const auto& c : cases) {
    ::SetWindowTextW(filter, c.filter);
    EXPECT_EQ(Rows(), c.rows) << c.filter;
    EXPECT_EQ(TextOf(count), c.count) << c.filter;
  }
}

TEST_F(Win32Findings, OpensWithTwentyRowsInViewAndEveryColumnWhole) {
  // At least twenty rows fit on one page. The eight column widths together must fit within the
  // client width, so no column is cut off.
  EXPECT_GE(ListView_GetCountPerPage(table), 20);
  RECT inside{};
  ::GetClientRect(table, &inside);
  int columns = 0;
  for (int column = 0; column < 8; ++column) columns += ListView_GetColumnWidth(table, column);
  EXPECT_LE(columns, inside.right);
  wchar_t heading[32] = {};
  LVCOLUMNW why{};
  why.mask = LVCF_TEXT;
  why.pszText = heading;
  why.cchTextMax = 32;
  ASSERT_TRUE(ListView_GetColumn(table, 4, &why));
  EXPECT_EQ(std::wstring(heading), L"Why");
}

// Where the user leaves it is the model's, which stores it with the options.
TEST_F(Win32Findings, TheModelKeepsWhereTheUserLeavesIt) {
  ::SetWindowPos(findings, nullptr, 30, 40, 700, 560, SWP_NOZORDER | SWP_NOACTIVATE);
  // at() throws if the move did not record a "Findings" place in the model.
  const WindowPlace kept = w.windowPlaces.at("Findings");
  EXPECT_EQ(kept, (WindowPlace{30, 40, 700, 560}));
  // A new window opens where the last was left.
  window.reset();
  // The new window takes the place stored in w, not a default one.
  window = std::make_unique<FindingsWindow>(::GetModuleHandleW(nullptr), owner);
  window->ShowFindings(w);
  window->PlaceFirst();
  RECT placed{};
  ::GetWindowRect(::FindWindowW(L"TallowmereFindings", nullptr), &placed);
  EXPECT_EQ(placed.left, 30);
  EXPECT_EQ(placed.top, 40);
  EXPECT_EQ(placed.right - placed.left, 700);
  EXPECT_EQ(placed.bottom - placed.top, 560);
}

TEST_F(Win32Findings, TheCodeFollowsTheSelectedRowAndGoesWithAHiddenOne) {
  testing::WriteFile(w.WorkingPath("modTax.bas"),
                     "Option Explicit\r\n\r\nSub A()\r\nDim dTotal\r\nEnd Sub\r\n");
  // Selecting a row notifies the window at once, and the code edit fills in before the next check.
  ListView_SetItemState(table, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_NE(TextOf(context).find(L">     4  Dim dTotal\r\n"), std::wstring::npos)
      << TextOf(context);
  ::SetWindowTextW(filter, L"TOTAL");
  // "TOTAL" keeps the selected row visible, so the code stays. "mlCount" hides that row, so the
  // code edit empties.
  ASSERT_EQ(Rows(), 1);
  EXPECT_NE(TextOf(context).find(L"Dim dTotal"), std::wstring::npos) << "a row still shown keeps it";
  ::SetWindowTextW(filter, L"mlCount");
  EXPECT_EQ(TextOf(context), L"");
}

TEST_F(Win32Findings, EnterOnARowShowsTheLinesAroundIt) {
  testing::WriteFile(w.WorkingPath("modTax.bas"),
                     "Option Explicit\r\n\r\nSub A()\r\nDim dTotal\r\nEnd Sub\r\n");
  ::SetWindowTextW(filter, L"dTotal");
  ASSERT_EQ(Rows(), 1);
  ListView_SetItemState(table, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ::SetFocus(table);
  // Focus has to be on the table for IDOK to be handled as Enter on a row.
  ASSERT_EQ(::GetFocus(), table);
  ::SendMessageW(findings, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_NE(TextOf(context).find(L">     4  Dim dTotal\r\n"), std::wstring::npos)
      << TextOf(context);
}

}  // namespace
}  // namespace tallowmere
