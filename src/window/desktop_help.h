#pragma once

#include "window/help_command.h"

namespace tallowmere {

// The desktop's own ways of showing help: its registered program for
// compiled help files, and its browser.
HelpViewer DesktopHelpViewer();

}  // namespace tallowmere
