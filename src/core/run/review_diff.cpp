#include "core/run/review_diff.h"

#include <map>
#include <optional>

#include "core/form/frm_tallowmere.h"
#include "core/project/project_file.h"
#include "core/project/unified_diff.h"
#include "core/run/open_project.h"

namespace tallowmere {
namespace {

std::optional<std::string> ReadText(WorkingFiles& files, const std::string& path) {
  try {
    return *files.Read(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Each module's bare name with the path of the user's file it was copied
// from. The module list of the model holds bare names only after opening,
// so the user's project file is read again; one that cannot be read gives
// no files.
std::map<std::string, std::string> UserFiles(FrmTallowmere& w) {
  std::map<std::string, std::string> paths;
  const auto text = ReadText(w.files, w.state.ProjectFilePath);
  if (!text) return paths;
  // Of two entries with one bare name, opening copied the later one last.
  const ModuleList entries = ReadModuleList(*text);
  for (const auto& entry : entries.Rows()) {
    paths.insert_or_assign(BareName(entry),
                           FindCaseInsensitive(EntryPath(w.state.ProjectFolder, entry)));
  }
  return paths;
}

}  // namespace

std::vector<ModuleDiff> ReviewDiff(FrmTallowmere& w) {
  const auto userFiles = UserFiles(w);
  std::vector<ModuleDiff> diffs;
  for (const auto& module : w.ListModules().Rows()) {
    const auto user = userFiles.find(module);
    if (user == userFiles.end()) continue;
    const auto before = ReadText(w.files, user->second);
    const auto after = ReadText(w.files, w.WorkingPath(module));
    if (!before || !after) continue;
    // Named by the path from the project's folder, so that patch -p1 and git
    // apply take the diff there; in the user's line ends, so that a module
    // kept with LF ends shows only what the cleaning changed.
    const std::string path = w.ModulePath(module);
    std::string diff = UnifiedDiffInLineEndsOf(*before, *after, "a/" + path, "b/" + path);
    if (!diff.empty()) diffs.push_back({module, std::move(diff)});
  }
  return diffs;
}

}  // namespace tallowmere
