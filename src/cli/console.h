#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tallowmere {

// What the command line needs of the console it runs in, on either system.

// Output goes out as the bytes written: on Windows the console shows UTF-8
// and no LF becomes CR LF (a diff must keep its own line ends).
void PrepareConsole();

// Whether the stream is shown in a terminal or console window, not a pipe,
// a file or the null device.
bool IsConsole(std::FILE* stream);

// The width in columns of the terminal or console window the stream is
// shown in, or 80 when it does not say.
int TerminalWidth(std::FILE* stream);

// The program's arguments as UTF-8 (on Windows read from the wide command
// line, so that a path in any script survives).
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace tallowmere
