/*
 * Lets the projects of a group share cleaned modules, keyed by the canonical path of each module's
 * user file. Before a project's run, TakeCleanedModules copies an earlier project's cleaned
 * working file over this project's copy and marks the row as cleaned elsewhere. After the run,
 * NoteCleanedModules records the modules this project cleaned itself, for the projects that
 * follow. The two calls must bracket each run, in that order, for one shared CleanedModules.
 */
#include "core/run/group_modules.h"

#include <exception>

#include "core/files/file_system.h"
#include "core/project_run/project.h"
#include "core/run/open_project.h"

namespace tallowmere {

std::vector<std::string> OwnModuleFiles(const Project& project) {
  std::vector<std::string> files;
  for (const std::string& row : project.modules.Rows()) files.push_back(UserFilePath(project, row));
  return files;
}

void TakeCleanedModules(Project& project, const CleanedModules& cleaned) {
  for (const std::string& row : project.modules.Rows()) {
    if (project.IsMissing(row)) continue;
    // The lookup uses the canonical path, so entries that reach one file by different paths still
    // match.
    const auto it = cleaned.byUserFile.find(CanonicalPath(UserFilePath(project, row)));
    if (it == cleaned.byUserFile.end()) continue;
    try {
      // The row is marked only after the write succeeds, so a failed read or write leaves it
      // unmarked and this run judges it.
      project.files.Write(project.WorkingPath(row), *project.files.Read(it->second.workingFile));
      project.cleanedElsewhere[row] = it->second.project;
    } catch (const std::exception&) {
      // Judged here again: verdicts that may differ beat none.
    }
  }
}

void NoteCleanedModules(const Project& project, CleanedModules& cleaned) {
  for (const std::string& row : project.modules.Rows()) {
    // Skipping rows taken from elsewhere keeps the key pointing at the project that first cleaned
    // the module.
    if (project.IsMissing(row) || project.IsCleanedElsewhere(row)) continue;
    const std::string file = CanonicalPath(UserFilePath(project, row));
    if (file.empty()) continue;
    // try_emplace keeps an existing entry, so a file is never re-keyed to a later project.
    cleaned.byUserFile.try_emplace(file, CleanedModules::Cleaned{project.WorkingPath(row),
                                                                 project.ProjectFilePath});
  }
}

}  // namespace tallowmere
