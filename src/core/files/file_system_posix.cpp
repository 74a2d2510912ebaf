/*
 * Carries out the file system calls on POSIX. Each failed call is turned into a FileFailure:
 * ThrowFileFailure maps errno to the number a VB program would see and keeps strerror's words as
 * the cause. Reads open only regular files, through OpenRegular. Folder listings name each entry
 * relative to the open folder's descriptor, without following links. Path questions go to realpath
 * or to std::filesystem, and answer with an empty or unchanged value rather than a failure.
 */
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/files/file_failure.h"
#include "core/files/file_system.h"
#include "core/files/posix_calls.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

}  // namespace

void ThrowFileFailure(int error) {
  // The strerror text is copied at once, before anything else can call strerror and reuse its
  // buffer.
  std::string cause = std::strerror(error);
  // A missing file gives file not found, and a path part that is not a folder gives path not
  // found. Refused access and a read-only file system are permission denied, no room or quota is
  // disk full, and any other errno is a path/file access error.
  switch (error) {
    case ENOENT:
      throw FileFailure(VbError::kFileNotFound, cause);
    case ENOTDIR:
      throw FileFailure(VbError::kPathNotFound, cause);
    case EACCES:
    case EPERM:
    case EROFS:
      throw FileFailure(VbError::kPermissionDenied, cause);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      throw FileFailure(VbError::kDiskFull, cause);
    case ENOMEM:
      throw FileFailure(VbError::kOutOfMemory, cause);
    default:
      throw FileFailure(VbError::kPathFileAccess, cause);
  }
}

// stat follows links, and any failure, whether nothing is there or it cannot be reached, returns a
// FileInfo with every field at its default.
FileInfo InspectPath(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return InfoOf(st);
}

std::string ReadWholeFile(const std::string& path) {
  // A byte limit of 0 is what separates this whole read from ReadFileStart's bounded one.
  Fd fd(OpenRegular(AT_FDCWD, path.c_str(), 0));
  return ReadOpen(fd.get(), 0);
}

std::string ReadFileStart(const std::string& path, std::size_t bytes) {
  Fd fd(OpenRegular(AT_FDCWD, path.c_str(), 0));
  return ReadOpen(fd.get(), bytes);
}

static void MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) == 0) return;
  // errno is saved before lstat below can overwrite it.
  const int error = errno;
  struct stat st {};
  // lstat, not stat, so a link to a folder is refused as a link rather than taken for the folder.
  if (error == EEXIST && ::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return;
    throw FileFailure(VbError::kPathFileAccess, S_ISLNK(st.st_mode)
                                                    ? "a link stands where the folder belongs"
                                                    : "a file stands where the folder belongs");
  }
  // mkdir gives ENOENT when the parent is missing, so this is reported as path not found, where
  // ThrowFileFailure would say file not found.
  if (error == ENOENT) throw FileFailure(VbError::kPathNotFound, std::strerror(error));
  ThrowFileFailure(error);
}

// The failure names the folder, which the box alone would not.
void CreateFolder(const std::string& path) {
  try {
    MakeFolder(path);
  } catch (Failure& failure) {
    // The bare throw rethrows the caught object itself, so a FileFailure keeps its type and cause,
    // and now names the folder too.
    failure.AboutFolder(path);
    throw;
  }
}


bool ReadFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
  entries.clear();
  // Never waits: a pipe where a folder was is refused, not opened for a writer.
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return false;
  // On success fdopendir takes over the descriptor, so Fd lets it go only then; a failure here
  // still closes it through Fd.
  DIR* listing = ::fdopendir(fd.get());
  if (listing == nullptr) return false;
  // The descriptor stays open for fstatat below until closedir closes it with the listing.
  const int handle = fd.release();
  while (const dirent* item = ::readdir(listing)) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    FolderEntry entry{name};
    // When fstatat fails, the entry is still listed, with every kind flag false.
    if (::fstatat(handle, item->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
      entry.link = S_ISLNK(st.st_mode);
      entry.folder = S_ISDIR(st.st_mode);
      entry.regular = S_ISREG(st.st_mode);
    }
    entries.push_back(std::move(entry));
  }
  ::closedir(listing);
  return true;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<FolderEntry> entries;
  // The result is ignored: an unreadable folder gives an empty list.
  ReadFolder(folder, entries);
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (FolderEntry& entry : entries) names.push_back(std::move(entry.name));
  return names;
}

std::string CanonicalPath(const std::string& path) {
  char resolved[PATH_MAX];
  // realpath fails, and the result is empty, when any part of the path is missing or cannot be
  // reached.
  if (::realpath(path.c_str(), resolved) == nullptr) return "";
  return resolved;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  // On error the path comes back as given. lexically_normal resolves "." and ".." as text only,
  // without touching the disk.
  return error ? path : absolute.lexically_normal().string();
}

bool SamePlace(const std::string& a, const std::string& b) {
  std::error_code error;
  // weakly_canonical resolves the part of each path that exists and appends the rest as text, so a
  // file not made yet can still be compared.
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

// access checks this process's permission to write in the folder.
bool FolderTakesWrites(const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; }

}  // namespace tallowmere
