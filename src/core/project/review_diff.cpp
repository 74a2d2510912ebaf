#include "core/project/review_diff.h"

#include <map>
#include <optional>

#include "core/project/open_project.h"
#include "core/project/project_file.h"
#include "core/project/unified_diff.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

// Each module's bare name with the path of the user's file it was copied
// from. The module list of the model holds bare names only after opening,
// so the user's project file is read again into a model of its own, which
// shows nothing.
std::map<std::string, std::string> UserFiles(const FrmTallowmere& w) {
  SilentFrontEnd quiet;
  FrmTallowmere scratch(quiet);
  GetModulesNames(scratch, w.state.ProjectFilePath);
  std::map<std::string, std::string> paths;
  // Of two entries with one bare name, opening copied the later one last.
  for (const auto& entry : scratch.ListModules().Rows()) {
    paths.insert_or_assign(BareName(entry),
                           FindCaseInsensitive(EntryPath(w.state.ProjectFolder, entry)));
  }
  return paths;
}

std::optional<std::string> ReadText(FrmTallowmere& w, const std::string& path) {
  try {
    return *w.files.Read(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::vector<ModuleDiff> ReviewDiff(FrmTallowmere& w) {
  const auto userFiles = UserFiles(w);
  std::vector<ModuleDiff> diffs;
  for (const auto& module : w.ListModules().Rows()) {
    const auto user = userFiles.find(module);
    if (user == userFiles.end()) continue;
    const auto before = ReadText(w, user->second);
    const auto after = ReadText(w, w.WorkingPath(module));
    if (!before || !after) continue;
    std::string diff = UnifiedDiff(*before, *after, "a/" + module, "b/" + module);
    if (!diff.empty()) diffs.push_back({module, std::move(diff)});
  }
  return diffs;
}

}  // namespace tallowmere
