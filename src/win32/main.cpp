/*
 * Reads the command line into a Request and answers help, an unknown option or a version request
 * with a message box and an exit status. Otherwise it builds the main window, opens the asked-for
 * project and lets TakeScriptSteps carry out the scripted steps. With a screenshot it redraws,
 * lets the display settle, saves the picture and exits at once. Without one it runs the message
 * loop until the window quits. In a scripted start the window's message boxes go to stderr instead
 * of waiting for a click.
 */
#include <windows.h>
// windows.h first: shellapi.h builds on it.
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/run/unattended_front_end.h"
#include "main_window.h"
#include "screenshot.h"
#include "text.h"
#include "version/version.h"

namespace {

// What the command line asks of the window: the Qt window's flags.
struct Request {
  // Set by --open, which always replaces it, or by the first bare argument, which fills it only
  // while it is still empty.
  std::optional<std::string> project;
  bool run = false;
  std::optional<std::string> screenshot;
  tallowmere::ScriptScope scope;
  bool help = false;
  bool version = false;
  // Holds the last option starting with "--" that matched no flag; when it is not empty, the
  // program shows the usage and returns 2.
  std::string unknown;
};

// Skips argv[0] and turns each argument into UTF-8 before matching. An option that needs a value
// takes the next argument only if there is one. A trailing "--open" with nothing after it fails
// that test, falls through to the "--" branch and becomes unknown.
Request ReadArguments() {
  Request request;
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  // If CommandLineToArgvW fails, the list stays empty and the request keeps its defaults.
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(tallowmere::Utf8(wide[i]));
  if (wide != nullptr) ::LocalFree(wide);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--open" && hasValue) {
      request.project = arguments[++i];
    } else if (argument == "--all") {
      request.scope.all = true;
    } else if (argument == "--module" && hasValue) {
      request.scope.module = arguments[++i];
    } else if (argument == "--run") {
      request.run = true;
    } else if (argument == "--screenshot" && hasValue) {
      request.screenshot = arguments[++i];
    } else if (argument == "--help" || argument == "-h" || argument == "/?") {
      request.help = true;
    } else if (argument == "--version" || argument == "-v") {
      request.version = true;
    } else if (argument.starts_with("--")) {
      request.unknown = argument;
    } else if (!request.project) {
      // A file manager passes the project as the one argument.
      request.project = argument;
    }
  }
  return request;
}

constexpr const wchar_t* kUsage =
    L"tallowmere [--open FILE] [--all | --module NAME] [--run] [--screenshot BMP] [PROJECT.vbp]\n\n"
    L"--open FILE\tOpen the project FILE.\n"
    L"--all\t\tAnalyse the entire project.\n"
    L"--module NAME\tAnalyse just the module NAME.\n"
    L"--run\t\tDo all the checked options.\n"
    L"--screenshot BMP\tSave a picture of the window as BMP and exit.\n"
    L"--version\tShow the version.";

// Five steps of 100 ms give the display half a second in all to catch up before the picture is
// taken.
constexpr int kSettleSteps = 5;
constexpr DWORD kSettleStepMs = 100;

// The buffer holds 32768 wide characters, the longest extended path. Resizing to the returned
// length drops the unused tail, and a failed call gives length 0, so the path is empty.
std::string ProgramFolder() {
  std::wstring path(32768, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  return tallowmere::FolderOf(tallowmere::Utf8(path));
}

int MessageLoop(tallowmere::MainWindow& window) {
  MSG message;
  // GetMessageW returns 0 for WM_QUIT and -1 on error, so the loop ends on either one.
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window.TranslateInput(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  // After WM_QUIT, wParam holds the code given to PostQuitMessage; WM_DESTROY posts 0.
  return static_cast<int>(message.wParam);
}

}  // namespace

// The window, optionally opening a project, running the checked options and
// saving a picture of itself, so the README's screenshot comes from the real
// program, as the Qt window does.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const Request request = ReadArguments();
  // Help exits with 0 and an information icon; an unknown option exits with 2 and an error icon.
  if (request.help || !request.unknown.empty()) {
    const std::wstring text =
        request.unknown.empty() ? kUsage : L"Unknown option " + tallowmere::Shown(request.unknown) +
                                               L"\n\n" + kUsage;
    ::MessageBoxW(nullptr, text.c_str(), L"Tallowmere",
                  MB_OK | (request.unknown.empty() ? MB_ICONINFORMATION : MB_ICONERROR));
    return request.unknown.empty() ? 0 : 2;
  }
  if (request.version) {
    const std::wstring text = L"Tallowmere " + tallowmere::Shown(tallowmere::VersionText());
    ::MessageBoxW(nullptr, text.c_str(), L"Tallowmere", MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  // A script waits for no one: boxes go to stderr, answered with OK.
  const bool scripted = request.run || request.screenshot.has_value();
  // The stream is passed only in a scripted start, which makes the window install its unattended
  // front end.
  tallowmere::MainWindow window(instance, ProgramFolder(), scripted ? stderr : nullptr);
  window.Show();
  if (request.project) window.OpenProjectFile(tallowmere::AbsolutePath(*request.project));
  const tallowmere::ScriptSteps steps =
      tallowmere::TakeScriptSteps(window, request.scope, request.run, stderr);
  // When set, endNow carries the exit status of a script that has already finished, and the window
  // is closed before that status is returned.
  if (steps.endNow) {
    window.Close();
    return *steps.endNow;
  }
  if (request.screenshot) {
    // Everything painted and on the screen before the picture is taken: the
    // display may draw a moment after the window has.
    ::RedrawWindow(window.Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    for (int i = 0; i < kSettleSteps; ++i) {
      window.ProcessEvents();
      ::GdiFlush();
      ::Sleep(kSettleStepMs);
    }
    const bool saved = tallowmere::SaveWindowPicture(window.Handle(), *request.screenshot);
    const int status = tallowmere::ScriptExitStatus(window.Model(), request.run, steps.covered);
    window.Close();
    // A picture that could not be saved wins over the script's status.
    if (!saved) return 1;
    return status;
  }
  const int status = MessageLoop(window);
  // std::max keeps a nonzero script status from being hidden by the loop's usual 0.
  if (scripted) {
    return std::max(status,
                    tallowmere::ScriptExitStatus(window.Model(), request.run, steps.covered));
  }
  return status;
}
