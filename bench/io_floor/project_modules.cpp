/*
 * Reads a project file's module list and turns each entry into the path the benchmark reads and
 * the bare name its working copy takes. ProjectModules gives the entries in file order; EntryPath
 * and BareName each work on one entry and touch no files.
 */
#include "project_modules.h"

#include <array>
#include <string_view>

#include "line_reader.h"

namespace tallowmere::floor {

std::vector<std::string> ProjectModules(const std::string& projectFile) {
  static constexpr std::array<std::string_view, 4> kWholeValue = {
      "Form=", "PropertyPage=", "Designer=", "UserControl="};
  std::vector<std::string> entries;
  LineReader reader(projectFile);
  std::string_view line;
  while (reader.Next(line)) {
    for (std::string_view key : kWholeValue) {
      // The whole value after the key is the entry, so "Form=Main.frm" gives "Main.frm".
      if (line.starts_with(key)) entries.emplace_back(line.substr(key.size()));
    }
    if (line.starts_with("Module=") || line.starts_with("Class=")) {
      // Only the part after "; " is kept, so "Module=Tools; Tools.bas" gives "Tools.bas"; a line
      // without "; " adds no entry.
      const auto semicolon = line.find("; ");
      if (semicolon != std::string_view::npos) entries.emplace_back(line.substr(semicolon + 2));
    }
  }
  return entries;
}

std::string EntryPath(const std::string& projectFolder, const std::string& entry) {
  std::string path = entry;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // A path starting with a slash after conversion is taken as absolute and returned unchanged.
  if (!path.empty() && path[0] == '/') return path;
  if (!projectFolder.empty() && projectFolder.back() != '/') return projectFolder + "/" + path;
  return projectFolder + path;
}

std::string BareName(const std::string& entry) {
  // Both separators count, so "Sub\Tools.bas" gives "Tools.bas".
  const auto slash = entry.find_last_of("\\/");
  return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

}  // namespace tallowmere::floor
