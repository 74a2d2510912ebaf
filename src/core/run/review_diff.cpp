#include "core/run/review_diff.h"

#include <optional>

#include "core/files/path_style.h"
#include "core/project/unified_diff.h"
#include "core/project_run/modules_root.h"
#include "core/project_run/project.h"

namespace tallowmere {
namespace {

std::optional<std::string> ReadText(WorkingFiles& files, const std::string& path) {
  try {
    return *files.Read(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// Each module is held against the user's file it was copied from, as opening
// found it (ModulePath): a module copied under a name of its own, since
// another had its file name, still has its own file.
std::vector<ModuleDiff> ReviewDiff(Project& project, const std::string& pathsFrom) {
  std::vector<ModuleDiff> diffs;
  const ModulesRoot root = ModulesRootOf(project);
  for (const auto& module : project.modules.Rows()) {
    if (project.IsCleanedElsewhere(module)) continue;
    const auto before = ReadText(project.files, project.ProjectFolder + project.ModulePath(module));
    const auto after = ReadText(project.files, project.WorkingPath(module));
    if (!before || !after) continue;
    // Named from the one folder that holds them all, so that patch -p1 and
    // git apply take every hunk there (neither follows a ".."): the project's
    // modules root, or the group's folder given; in the user's line ends, so
    // that a module kept with LF ends shows only what the cleaning changed.
    const std::string path =
        pathsFrom.empty()
            ? PathFromRoot(project, root, module)
            : RelativePath(pathsFrom, project.ProjectFolder + project.ModulePath(module));
    std::string diff = UnifiedDiffInLineEndsOf(*before, *after, "a/" + path, "b/" + path);
    if (!diff.empty()) diffs.push_back({module, std::move(diff)});
  }
  return diffs;
}

}  // namespace tallowmere
