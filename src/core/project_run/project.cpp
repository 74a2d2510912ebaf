/*
 * Resolves where a project's working files live, and maps each module row to the path opening
 * recorded for it.
 */
#include "core/project_run/project.h"

#include "core/files/path_style.h"

namespace tallowmere {

std::string Project::WorkingFolder() const {
  if (!workingFolderChoice.empty()) return workingFolderChoice;
  return ProjectFolder + CleanFolderName;
}

std::string Project::WorkingPath(const std::string& fileName) const {
  return WorkingFolder() + Separator() + fileName;
}

// The reference may be to row itself, so it lives only as long as the caller's argument.
const std::string& Project::ModulePath(const std::string& row) const {
  auto found = modulePaths_.find(row);
  return found == modulePaths_.end() ? row : found->second;
}

}  // namespace tallowmere
