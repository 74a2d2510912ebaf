#pragma once

#include <string>

namespace tallowmere {

class FrmTallowmere;

// The error handler chosen in the Options menu, kept from one use to the
// next in a small text file of its own beside the options file (whose ten
// records stay as they are): the choice's name on the first line, the
// team's template file on the second.
inline constexpr const char* kHandlersFileName = "ErrorHandlers.txt";

// The handlers file that goes with the options file at userDataPath.
std::string HandlersPath(const std::string& userDataPath);

// Sets the model's choice from the file beside w.state.UserDataPath; no
// file, or a name it does not know, leaves the message box. The template
// itself is read when a run starts.
void GetHandlerChoice(FrmTallowmere& w);
// Writes the choice beside w.state.UserDataPath, replacing the file whole.
void SaveHandlerChoice(FrmTallowmere& w);

}  // namespace tallowmere
