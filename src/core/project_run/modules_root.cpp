#include "core/project_run/modules_root.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/base/code_page.h"
#include "core/files/path_style.h"
#include "core/project_run/project.h"

namespace tallowmere {
namespace {

constexpr std::string_view kUp = "../";

// ModulePath writes a module above the project's folder as "../" names
// first, once for each folder up: the relative path never goes down and up
// again.
int LevelsUp(std::string_view path) {
  int levels = 0;
  while (path.starts_with(kUp)) {
    path.remove_prefix(kUp.size());
    ++levels;
  }
  return levels;
}

// The names of the folder, root left out.
std::vector<std::string> PathNames(std::string_view folder) {
  std::vector<std::string> names;
  std::string_view rest = folder.substr(RootLength(folder));
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    if (end > 0) names.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return names;
}

}  // namespace

ModulesRoot ModulesRootOf(const Project& project) {
  const std::vector<std::string> names = PathNames(project.ProjectFolder);
  int up = 0;
  for (const std::string& row : project.modules.Rows()) {
    const std::string& path = project.ModulePath(row);
    if (!IsAbsolutePath(path)) up = std::max(up, LevelsUp(path));
  }
  up = std::min(up, static_cast<int>(names.size()));
  ModulesRoot root{project.ProjectFolder, up, ""};
  for (int i = 0; i < up; ++i) {
    root.folder.pop_back();
    root.folder.erase(LastSeparator(root.folder) + 1);
  }
  for (std::size_t i = names.size() - static_cast<std::size_t>(up); i < names.size(); ++i) {
    root.projectFolderPath += names[i] + "/";
  }
  return root;
}

std::string PathFromRoot(const Project& project, const ModulesRoot& root, const std::string& row) {
  std::string_view path = project.ModulePath(row);
  if (IsAbsolutePath(path)) return std::string(path);
  // Each "../" takes the last name off the way down to the project's folder.
  std::string_view down = root.projectFolderPath;
  while (path.starts_with(kUp) && !down.empty()) {
    path.remove_prefix(kUp.size());
    down.remove_suffix(1);
    down = down.substr(0, down.find_last_of('/') + 1);
  }
  return std::string(down).append(path);
}

std::string FolderHoldingAll(std::span<const std::string> folders) {
  if (folders.empty()) return "";
  const std::string& first = folders.front();
  const std::size_t root = RootLength(first);
  std::vector<std::string> names = PathNames(first);
  for (const std::string& folder : folders.subspan(1)) {
    // Windows names its drives and shares in any case.
    if (UpperCase(folder.substr(0, RootLength(folder))) != UpperCase(first.substr(0, root))) {
      return first;
    }
    const std::vector<std::string> other = PathNames(folder);
    std::size_t same = 0;
    while (same < names.size() && same < other.size() && names[same] == other[same]) ++same;
    names.resize(same);
  }
  std::string held = first.substr(0, root);
  for (const std::string& name : names) held += name + Separator();
  return held;
}

}  // namespace tallowmere
