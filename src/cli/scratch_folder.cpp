/*
 * Makes a folder with a random name under the system's temporary folder when constructed, and
 * deletes it with everything inside when destroyed. Path() returns the folder in UTF-8, or an
 * empty string if no folder could be made.
 */
#include "cli/scratch_folder.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path FromUtf8(const std::string& path) {
  return fs::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) return;
  std::random_device random;
  // Made, not found: a name another program made first is passed over.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // create_directory returns false when the name is already taken, so the loop tries a new
    // random number; after 100 misses path_ stays empty.
    const fs::path candidate = base / ("tallowmere-check-" + std::to_string(random()));
    if (fs::create_directory(candidate, error)) {
      path_ = Utf8(candidate);
      return;
    }
  }
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(FromUtf8(path_), ignored);
}

}  // namespace tallowmere
