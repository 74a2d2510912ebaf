#pragma once

#include <string>
#include <vector>

namespace tallowmere {

// The uses a run must respect beyond its own project: module files of other
// projects, read as uses of its Public declarations and never cleaned. The
// Public analysis counts them after the project's own other modules. A
// group of projects is cleaned one project after the other with one context.
struct RunContext {
  std::vector<std::string> modules;  // full paths
};

}  // namespace tallowmere
