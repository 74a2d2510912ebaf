#pragma once

#include <cstdio>

namespace tallowmere {

// The exit status after a Ctrl+C stopped the run.
inline constexpr int kInterruptedStatus = 130;

// The whole command-line program; main() only calls this.
int RunCli(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace tallowmere
