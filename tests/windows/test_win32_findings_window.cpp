// The Windows window's Findings table, driven through its controls under
// Wine: the filter narrows the rows in any column and any case and says how
// many it leaves, and Enter on a row shows the lines around the finding.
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

std::vector<HWND> Children(HWND parent, const wchar_t* className) {
  struct Search {
    const wchar_t* className;
    std::vector<HWND> found;
  } search{className, {}};
  ::EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        ::GetClassNameW(child, name, 64);
        if (::lstrcmpiW(name, s.className) == 0) s.found.push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

class Win32Findings : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    owner = ::CreateWindowExW(0, L"STATIC", L"Tallowmere", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                              nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    w.project.ProjectFolder = temp.Path() + "/";
    w.project.ProjectFolderName = "Proj";
    w.project.CleanFolderName = "Clean_Proj";
    std::filesystem::create_directories(w.WorkingFolder());
    w.findings = {{"modTax.bas", 4, "dTotal", "Dim", "unused", false},
                  {"CInvoice.cls", 9, "mlCount", "Private", "unused", true},
                  {"modPre\xE7o.bas", 2, "sPre\xE7o", "Public", "made private", false}};
    for (Finding& f : w.findings) {
      f.originalLine = f.line;
      f.workingLine = f.removed ? 0 : f.line;
      w.SetModulePath(f.module, f.module);
    }
    window = std::make_unique<FindingsWindow>(::GetModuleHandleW(nullptr), owner);
    window->ShowFindings(w);
    window->Show();
    const HWND shown = ::GetWindow(owner, GW_ENABLEDPOPUP);
    findings = shown != nullptr ? shown : ::FindWindowW(L"TallowmereFindings", nullptr);
    ASSERT_NE(findings, nullptr);
    table = Children(findings, WC_LISTVIEWW).at(0);
    for (HWND edit : Children(findings, WC_EDITW)) {
      if ((::GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE) == 0)
        filter = edit;
      else
        context = edit;
    }
    for (HWND label : Children(findings, WC_STATICW)) {
      if ((::GetWindowLongW(label, GWL_STYLE) & SS_RIGHT) != 0) count = label;
    }
    ASSERT_TRUE(filter && context && count);
  }
  void TearDown() override {
    window.reset();
    ::DestroyWindow(owner);
  }
  int Rows() const { return ListView_GetItemCount(table); }

  testing::TempFolder temp;
  SilentFrontEnd view;
  FrmTallowmere w{view};
  HWND owner = nullptr;
  std::unique_ptr<FindingsWindow> window;
  HWND findings = nullptr, table = nullptr, filter = nullptr, context = nullptr, count = nullptr;
};

TEST_F(Win32Findings, TheFilterNarrowsTheRowsAndCountsThem) {
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(TextOf(count), L"3 findings");
  const struct {
    const wchar_t* filter;
    int rows;
    const wchar_t* count;
  } cases[] = {
      {L"private", 2, L"2 of 3 findings"},     // a kind and a verdict
      {L"MLCOUNT", 1, L"1 of 3 findings"},     // a name, in other letters
      {L"PRE\u00C7O", 1, L"1 of 3 findings"},  // an accented letter in other case
      {L"removed", 1, L"1 of 3 findings"},     // what became of the row
      {L"nowhere", 0, L"0 of 3 findings"},
      {L"  ", 3, L"3 findings"},  // blanks alone filter nothing
  };
  for (const auto& c : cases) {
    ::SetWindowTextW(filter, c.filter);
    EXPECT_EQ(Rows(), c.rows) << c.filter;
    EXPECT_EQ(TextOf(count), c.count) << c.filter;
  }
}

TEST_F(Win32Findings, EnterOnARowShowsTheLinesAroundIt) {
  testing::WriteFile(w.WorkingPath("modTax.bas"),
                     "Option Explicit\r\n\r\nSub A()\r\nDim dTotal\r\nEnd Sub\r\n");
  ::SetWindowTextW(filter, L"dTotal");
  ASSERT_EQ(Rows(), 1);
  ListView_SetItemState(table, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ::SetFocus(table);
  ASSERT_EQ(::GetFocus(), table);
  ::SendMessageW(findings, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_NE(TextOf(context).find(L">     4  Dim dTotal\r\n"), std::wstring::npos)
      << TextOf(context);
}

}  // namespace
}  // namespace tallowmere
