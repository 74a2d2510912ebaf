#include "cli/keep_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/display_text.h"

namespace tallowmere {

std::optional<KeepList> ReadKeepFile(const std::string& path, std::FILE* err) {
  const std::string shown = DisplayText(path);
  // The path is UTF-8, so that it names the file on Windows too.
  std::ifstream file(std::filesystem::path(std::u8string(path.begin(), path.end())),
                     std::ios::binary);
  if (!file) {
    std::fprintf(err, "tallowmere-cli: cannot read %s: %s\n", shown.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::string error;
  auto list = KeepList::Parse(text.str(), error);
  if (!list) std::fprintf(err, "tallowmere-cli: %s: %s\n", shown.c_str(), error.c_str());
  return list;
}

}  // namespace tallowmere
