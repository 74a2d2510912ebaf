/*
 * Gives the command line one console interface, built with the Win32 console API when _WIN32 is
 * defined and with isatty and ioctl otherwise.
 */
#include "cli/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h builds on it.
#include <shellapi.h>

#include "core/files/wide_path.h"
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace tallowmere {

#ifdef _WIN32

// Binary mode stops the C runtime from turning each LF into CR LF on stdout and stderr.
void PrepareConsole() {
  ::SetConsoleOutputCP(CP_UTF8);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

bool IsConsole(std::FILE* stream) {
  // _isatty is true for NUL as well; only a console has a console mode.
  auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
  DWORD mode = 0;
  // GetConsoleMode fails for any handle that is not a console, including the null device.
  return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

int TerminalWidth(std::FILE* stream) {
  auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
  CONSOLE_SCREEN_BUFFER_INFO info{};
  // If the stream has no console, or its buffer info cannot be read, the width falls back to 80.
  if (handle == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(handle, &info)) return 80;
  // The visible window, not the buffer: the buffer is often far wider.
  const int width = info.srWindow.Right - info.srWindow.Left + 1;
  // For example, a window spanning columns 0 to 119 gives 120.
  return width > 0 ? width : 80;
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // Reads the wide command line of the process, not argv, and converts each argument to UTF-8. If
  // splitting fails, the narrow argv is returned as given.
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) {
    std::wstring_view argument(wide[i]);
    arguments.push_back(NarrowPath(std::u16string(argument.begin(), argument.end())));
  }
  ::LocalFree(wide);
  return arguments;
}

#else

void PrepareConsole() {}

bool IsConsole(std::FILE* stream) { return ::isatty(::fileno(stream)) != 0; }

int TerminalWidth(std::FILE* stream) {
  winsize size{};
  // A zero ws_col means the terminal did not report a width, and that also falls back to 80.
  if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  // On POSIX the arguments are already bytes and are copied unchanged.
  return std::vector<std::string>(argv, argv + argc);
}

#endif

}  // namespace tallowmere
