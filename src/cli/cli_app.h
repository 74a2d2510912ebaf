#pragma once

#include <cstdio>
#include <string>

namespace tallowmere {

// The exit status after a Ctrl+C stopped the run.
inline constexpr int kInterruptedStatus = 130;

// The whole command-line program; main() only calls this, with the text
// --version shows.
int RunCli(int argc, char** argv, std::FILE* out, std::FILE* err, const std::string& version);

}  // namespace tallowmere
