#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// Every call the engine makes to the operating system's files goes through
// here; one implementation for POSIX, one for Win32. Paths are UTF-8 in the
// host's style (path_style.h). Failures are raised as the engine's Failure
// with the number a VB program would see.

struct FileInfo {
  bool exists = false;
  bool regular = false;
  bool folder = false;
  std::int64_t size = 0;
  // The last write, in the system's own units: compared, never shown.
  std::int64_t mtime = 0;
};

// What stands at path (links followed); exists is false when nothing does
// or it cannot be reached.
FileInfo InspectPath(const std::string& path);

// The whole content of a regular file, byte for byte.
std::string ReadWholeFile(const std::string& path);

// Replaces the file's content atomically: a temporary file created anew
// beside it, then moved over it, so a crash never leaves it half written.
// A missing folder is failure 76.
void ReplaceWholeFile(const std::string& path, std::string_view text);

// Creates one folder (its parent must exist).
void CreateFolder(const std::string& path);

// The names in a folder, "." and ".." aside; empty when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

// Whether a new file could be made in the folder by this program now.
bool FolderTakesWrites(const std::string& folder);

// The path made absolute against the current folder, with "." and ".."
// resolved as text and the host's separators.
std::string AbsolutePath(const std::string& path);

}  // namespace tallowmere
