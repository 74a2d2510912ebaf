/*
 * Checks a proposed working folder against a project by refusing the project's own folder and any
 * folder holding a file the project lists.
 */
#include "core/run/working_folder_check.h"

#include <exception>
#include <string>

#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/project/line_source.h"
#include "core/project/project_file.h"
#include "core/run/open_project.h"

namespace tallowmere {
namespace {

// A file that cannot be read lists nothing here: opening it says why.
std::string FileText(const std::string& path) {
  try {
    return ReadWholeFile(path);
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace

std::string WorkingFolderConflict(const std::string& projectPath, const std::string& folder) {
  const std::string project = FullPath(projectPath);
  const std::string projectFolder = FolderOf(project);
  std::string chosen = FullPath(folder);
  while (chosen.size() > RootLength(chosen) && IsSeparator(chosen.back())) chosen.pop_back();
  if (SamePlace(chosen, projectFolder)) {
    return "the working folder must not be the project's folder: " + chosen;
  }
  const std::string text = FileText(project);
  LineSource lines(text);
  std::string entry;
  while (!lines.AtEnd()) {
    // Lines that name no module are passed over; each entry is resolved from the project's folder.
    if (!ModuleOfLine(lines.ReadLine(), entry)) continue;
    const std::string source =
        FindCaseInsensitive(EntryPath(projectFolder + Separator(), entry));
    // A listed file that is not there cannot clash, so only existing files are compared by folder.
    if (InspectPath(source).exists && SamePlace(FolderOf(source), chosen)) {
      return "the working folder must not hold the project's files, as it holds " +
             LexicalNormal(source);
    }
  }
  return "";
}

}  // namespace tallowmere
