/*
 * Reads the --keep list through ReadKeepListFile and prints the reader's message on err when that
 * fails; an empty path gives an empty list without opening any file.
 */
#include "cli/keep_file.h"

#include <utility>
#include <variant>

#include "core/run/keep_list_file.h"

namespace tallowmere {

std::optional<KeepList> ReadKeepFile(const std::string& path, std::FILE* err) {
  auto read = ReadKeepListFile(path);
  if (const auto* message = std::get_if<std::string>(&read)) {
    std::fprintf(err, "tallowmere-cli: %s\n", message->c_str());
    return std::nullopt;
  }
  return std::get<KeepList>(std::move(read));
}

std::optional<KeepList> KeepListOf(const std::string& path, std::FILE* err) {
  if (path.empty()) return KeepList{};
  return ReadKeepFile(path, err);
}

}  // namespace tallowmere
