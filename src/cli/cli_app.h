#pragma once

#include <cstdio>

namespace tallowmere {

// The whole command-line program; main() only calls this.
int RunCli(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace tallowmere
