#pragma once

#include <string>

#include "project_plan.h"

namespace tallowmere::gen {

struct ModuleFiles {
  std::string text;  // the module file, CR LF line ends
  std::string data;  // the form's .frx; empty for other modules
};

// Writes module `index` of the plan, aiming at its line budget.
ModuleFiles WriteModule(const ProjectPlan& project, int index);

}  // namespace tallowmere::gen
