/*
 * Gives the Help command its viewers from Windows itself. A path ending in .chm goes to HTML Help,
 * whose library is loaded once, on first use. Any other path is opened by the shell with the
 * program registered for it. Each viewer's show returns nothing on success and a message for the
 * user otherwise.
 */
#include "native_help.h"

#include <shellapi.h>

#include "core/files/wide_path.h"

namespace tallowmere {
namespace {

// HtmlHelpW's shape; hhctrl.ocx is loaded when first asked for, as the
// import library of HTML Help is not part of every toolchain.
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
constexpr UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC: the file's default topic

HtmlHelpFunction HtmlHelp() {
  // The lambda runs only once. A missing library or entry point leaves a null function, which both
  // callers treat as no compiled-help viewer.
  static HtmlHelpFunction function = [] {
    HMODULE library = ::LoadLibraryW(L"hhctrl.ocx");
    if (library == nullptr) return HtmlHelpFunction{};
    return reinterpret_cast<HtmlHelpFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpW")));
  }();
  return function;
}

std::wstring Wide(const std::string& path) {
  const std::u16string wide = WidenPath(path);
  return std::wstring(wide.begin(), wide.end());
}

bool IsCompiledHelp(const std::string& path) {
  // Something must come before the extension, so "a.chm" counts and ".chm" alone does not.
  return path.size() > 4 && (path.ends_with(".chm") || path.ends_with(".CHM"));
}

}  // namespace

HelpViewer NativeHelpViewer(HWND owner) {
  HelpViewer viewer;
  viewer.chmViewerRegistered = [] { return HtmlHelp() != nullptr; };
  viewer.show = [owner](const std::string& path) -> std::optional<std::string> {
    if (IsCompiledHelp(path)) {
      HtmlHelpFunction help = HtmlHelp();
      if (help != nullptr && help(owner, Wide(path).c_str(), kDisplayTopic, 0) != nullptr) {
        return std::nullopt;
      }
      return "HTML Help could not show the help file " + path + ".";
    }
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(owner, L"open", Wide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a value above 32 on success, and an error code of 32 or less
    // otherwise.
    if (result > 32) return std::nullopt;
    return "No program on this system could show the help file " + path + ".";
  };
  return viewer;
}

}  // namespace tallowmere
