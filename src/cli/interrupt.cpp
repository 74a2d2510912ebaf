#include "cli/interrupt.h"

#include <csignal>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tallowmere {
namespace {

volatile std::sig_atomic_t interrupted = 0;

#ifdef _WIN32
// The console's Ctrl+C and Ctrl+Break arrive on a thread of their own; a
// second one falls through to the default handler, which ends the process.
BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (interrupted != 0) return FALSE;
  interrupted = 1;
  return TRUE;
}
#else
void OnInterrupt(int) { interrupted = 1; }
#endif

}  // namespace

void InstallInterruptHandler() {
#ifdef _WIN32
  ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
#else
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // The handler goes after the first signal, so a second Ctrl+C ends the
  // process; every write replaces its file whole, so even that leaves no
  // half-written working file.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
#endif
}

bool InterruptRequested() { return interrupted != 0; }

}  // namespace tallowmere
