#pragma once

#include <windows.h>

#include "window/help_command.h"

namespace tallowmere {

// Windows' own help viewers for the Help command: HTML Help (hhctrl.ocx) for
// the compiled help file, at its default topic and owned by the window, and
// the browser for the pages.
HelpViewer NativeHelpViewer(HWND owner);

}  // namespace tallowmere
