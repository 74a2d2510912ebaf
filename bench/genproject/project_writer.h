#pragma once

#include <string>

#include "project_plan.h"

namespace tallowmere::gen {

struct ProjectStats {
  std::string projectFile;  // path of the .vbp
  long long lines = 0;      // lines of all module files
  long long bytes = 0;      // bytes of all module files
};

// Writes the project file, its workspace file, every module (a few in a
// Common sub-folder) and the forms' .frx files into folder.
ProjectStats WriteProject(const ProjectPlan& plan, const std::string& folder);

}  // namespace tallowmere::gen
