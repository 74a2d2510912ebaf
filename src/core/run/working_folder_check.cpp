#include "core/run/working_folder_check.h"

#include <filesystem>
#include <system_error>

#include "core/files/file_system.h"
#include "core/project/line_source.h"
#include "core/project/project_file.h"
#include "core/run/open_project.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

// The same folder, however it is spelled (links, "..", a trailing "/").
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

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
  const fs::path project = FullPath(projectPath);
  const fs::path projectFolder = project.parent_path();
  std::string spelled = FullPath(folder);
  while (spelled.size() > 1 && spelled.back() == '/') spelled.pop_back();
  const fs::path chosen = spelled;
  if (SameFolder(chosen, projectFolder)) {
    return "the working folder must not be the project's folder: " + chosen.string();
  }
  const std::string text = FileText(project.string());
  LineSource lines(text);
  std::string entry;
  while (!lines.AtEnd()) {
    if (!ModuleOfLine(lines.ReadLine(), entry)) continue;
    const std::string source = FindCaseInsensitive(EntryPath(projectFolder.string() + "/", entry));
    std::error_code error;
    if (fs::exists(source, error) && SameFolder(fs::path(source).parent_path(), chosen)) {
      return "the working folder must not hold the project's files, as it holds " +
             fs::path(source).lexically_normal().string();
    }
  }
  return "";
}

}  // namespace tallowmere
