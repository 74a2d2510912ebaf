#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// Every call the engine makes to the operating system's files goes through
// here; one implementation for POSIX, one for Win32. Paths are UTF-8 in the
// host's style (path_style.h). Failures are raised as FileFailure
// (file_failure.h): the number a VB program would see, and the cause.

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

// The whole content of a regular file, byte for byte. Anything else (a
// named pipe, a device) fails before it is opened, and opening never waits
// for a writer. Links are followed: files outside a working folder are only
// ever read. Writes go through a FolderHandle (folder_handle.h).
std::string ReadWholeFile(const std::string& path);
// At most the first bytes of a regular file, read as ReadWholeFile reads.
std::string ReadFileStart(const std::string& path, std::size_t bytes);

// Replaces the file's content atomically: a temporary file created anew
// beside it, then moved over it, so a crash never leaves it half written.
// A missing folder is failure 76. (A working folder's files are written
// through its FolderHandle instead.)
void ReplaceWholeFile(const std::string& path, std::string_view text);

// Creates one folder, never through a link: 75 when a link or a file stands
// there, 76 when its parent is missing; a folder already there is no fault.
void CreateFolder(const std::string& path);

// The names in a folder, "." and ".." aside; empty when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

// One name in a folder and what stands there, links not followed: a link
// is told as a link, whatever it leads to.
struct FolderEntry {
  std::string name;
  bool folder = false;
  bool regular = false;
  bool link = false;
};
// The entries of a folder, "." and ".." aside; false when it cannot be read.
bool ReadFolder(const std::string& folder, std::vector<FolderEntry>& entries);

// The one path of what stands at path, every link and "." or ".." resolved
// (on Windows with the letter case the disk keeps), so that two names of one
// file give the same text; empty when nothing can be reached there.
std::string CanonicalPath(const std::string& path);

// Whether a new file could be made in the folder by this program now.
bool FolderTakesWrites(const std::string& folder);

// Whether two paths name the same folder or file however they are spelled
// (links, "..", a trailing separator); where one does not exist yet, their
// full paths are compared as text.
bool SamePlace(const std::string& a, const std::string& b);

// The path made absolute against the current folder, with "." and ".."
// resolved as text and the host's separators.
std::string AbsolutePath(const std::string& path);

}  // namespace tallowmere
