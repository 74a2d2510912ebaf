// The Windows window's Review, driven through its controls under Wine over a
// project the test opens and cleans: the module list shows what the run
// changed, "Take back this module" writes the user's file after the
// confirmation, "Undo take back" puts it back.
// windows.h before the common controls, which build on it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "core/run/cleaning_run.h"
#include "core/run/open_project.h"
#include "review_window.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::ReadFile;
using testing::WriteFile;

// Checks only the direct children of parent, comparing captions exactly, ampersand included. The
// last match wins and nullptr means none was found. Captions are read up to 63 characters.
HWND ButtonCaptioned(HWND parent, const wchar_t* caption) {
  HWND found = nullptr;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    wchar_t text[64] = {};
    ::GetWindowTextW(child, text, 64);
    if (std::wstring(text) == caption) found = child;
  }
  return found;
}

// Writes a two-module project and opens it, then runs detection so that modA's unused iSpare gets
// marked in the Clean_P copy. A review window is then opened whose confirmations always answer yes
// and whose questions and messages are recorded.
class Win32Review : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    owner = ::CreateWindowExW(0, L"STATIC", L"Tallowmere", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                              nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    WriteFile(temp / "P/P.vbp", Crlf("Type=Exe\nModule=modA; modA.bas\nModule=modB; modB.bas\n"));
    WriteFile(temp / "P/modA.bas", Crlf("Attribute VB_Name = \"modA\"\nPublic Sub Go()\n"
                                        "    Dim iSpare As Integer\n\tWork\nEnd Sub\n"));
    WriteFile(temp / "P/modB.bas", Crlf("Attribute VB_Name = \"modB\"\nPublic Sub Work()\n"
                                        "\tGo\nEnd Sub\n"));
    // The file as written, kept so the undo test can compare against it.
    original = ReadFile(temp / "P/modA.bas");
    w.ApplyFirstStartDefaults();
    OpenProject(w, temp / "P/P.vbp");
    // With formatting and error handlers off, only unused declarations change a module. modB
    // declares nothing unused, so modA alone differs.
    w.SetCheck(kEntireProject, 1);
    w.SetCheck(kFormatCode, 0);
    w.SetCheck(kErrorHandlers, 0);
    ComDetectUnusedDeclarations_Click(w);
    ASSERT_TRUE(w.Errors().empty());
    ReviewWindow::Desktop desktop;
    // Every confirmation is answered yes, and its text is kept for the tests to check.
    desktop.confirm = [this](const std::string& text) {
      asked.push_back(text);
      return true;
    };
    desktop.tell = [this](const std::string& text, bool) { told.push_back(text); };
    window = std::make_unique<ReviewWindow>(::GetModuleHandleW(nullptr), owner, desktop);
    window->ShowReview(w);
    window->PlaceFirst();
    window->Show();
    review = ::FindWindowW(L"TallowmereReview", nullptr);
    ASSERT_NE(review, nullptr);
  }
  void TearDown() override {
    window.reset();
    ::DestroyWindow(owner);
  }
  void Click(const wchar_t* caption) {
    HWND button = ButtonCaptioned(review, caption);
    ASSERT_NE(button, nullptr) << "no button";
    ::SendMessageW(button, BM_CLICK, 0, 0);
  }

  testing::TempFolder temp;
  SilentFrontEnd view;
  FrmTallowmere w{view};
  HWND owner = nullptr;
  HWND review = nullptr;
  std::unique_ptr<ReviewWindow> window;
  std::string original;
  std::vector<std::string> asked, told;
};

TEST_F(Win32Review, TakesBackTheSelectedModuleAndUndoesIt) {
  HWND modules = nullptr;
  for (HWND child = ::GetWindow(review, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    ::GetClassNameW(child, name, 32);
    if (::lstrcmpiW(name, WC_LISTBOXW) == 0) modules = child;
  }
  ASSERT_NE(modules, nullptr);
  ASSERT_EQ(::SendMessageW(modules, LB_GETCOUNT, 0, 0), 1) << "only modA changed";
  // Taking back modA asks once, naming the user's file. The cleaned copy is then written over that
  // file, the user is told, and modA leaves the list.
  Click(L"&Take back this module");
  const std::string user = temp / "P/modA.bas";
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find(user), std::string::npos) << asked[0];
  EXPECT_EQ(ReadFile(user), ReadFile(temp / "P/Clean_P/modA.bas"));
  EXPECT_NE(ReadFile(user).find("'~Unused~ |    Dim iSpare"), std::string::npos);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Taken back:\r\n" + user);
  EXPECT_EQ(::SendMessageW(modules, LB_GETCOUNT, 0, 0), 0);

  // Undo writes the file as it was before the take back and returns modA to the list.
  Click(L"&Undo take back");
  EXPECT_EQ(ReadFile(user), original);
  EXPECT_EQ(told.back(), "Put back:\r\n" + user);
  EXPECT_EQ(::SendMessageW(modules, LB_GETCOUNT, 0, 0), 1);
}

TEST_F(Win32Review, AFileChangedSinceTheRunIsNamedAndNothingIsWritten) {
  const std::string user = temp / "P/modA.bas";
  // The user's file now differs from what the run read.
  WriteFile(user, original + "' mine\r\n");
  // Take back all refuses and names the changed file, and the file keeps the user's added line.
  Click(L"Take back &all");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Nothing was taken back:\r\n" + user +
                         " has changed since the run read it; it keeps your changes");
  EXPECT_EQ(ReadFile(user), original + "' mine\r\n");
}

}  // namespace
}  // namespace tallowmere
