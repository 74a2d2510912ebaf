#include "core/project/found_path.h"

#include <filesystem>

#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/project/name_folding.h"

namespace tallowmere {

namespace fs = std::filesystem;

std::string FindCaseInsensitive(const std::string& path) {
  // Windows' file systems look names up without regard to case themselves.
  if (kHostPathStyle == PathStyle::kWindows || InspectPath(path).exists) return path;
  fs::path found = path.starts_with("/") ? fs::path("/") : fs::path(".");
  for (const auto& part : fs::path(path).relative_path()) {
    fs::path exact = found / part;
    if (InspectPath(exact.string()).exists || part == "." || part == "..") {
      found = exact;
      continue;
    }
    const std::u32string wanted = FoldedName(part.string());
    // Of several names that differ only in case, the first in byte order, so
    // that every run picks the same one.
    std::string match;
    for (std::string& name : FolderNames(found.string())) {
      if (FoldedName(name) == wanted && (match.empty() || name < match)) match = std::move(name);
    }
    if (match.empty()) return path;
    found /= match;
  }
  return found.string();
}

}  // namespace tallowmere
