// Every file of a working folder is reached through the folder's descriptor
// (openat, renameat, unlinkat), never through a link, and no open waits for
// a writer (O_NONBLOCK on a named pipe returns at once, and only regular
// files are read).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

#include "core/files/file_failure.h"
#include "core/files/folder_handle.h"
#include "core/files/path_style.h"
#include "core/files/posix_calls.h"

namespace tallowmere {
namespace {

// Writes a file under a temporary name with fill, then renames it over
// name: a crash leaves the old text or the new one, never a part.
template <class Fill>
void ReplaceWith(int folder, const std::string& name, Fill&& fill) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
    throw FileFailure(VbError::kPathFileAccess, std::strerror(EISDIR));
  }
  const std::string temp = TemporaryName(static_cast<unsigned long>(::getpid()));
  // Created anew, never through anything left under that name.
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  Fd fd(::openat(folder, temp.c_str(), kCreate, 0644));
  if (fd.get() < 0 && errno == EEXIST) {
    ::unlinkat(folder, temp.c_str(), 0);
    fd.reset(::openat(folder, temp.c_str(), kCreate, 0644));
  }
  if (fd.get() < 0) {
    // The folder was removed while open: its path is gone.
    if (errno == ENOENT) throw FileFailure(VbError::kPathNotFound, std::strerror(ENOENT));
    ThrowFileFailure(errno);
  }
  try {
    fill(fd.get());
    if (::close(fd.release()) != 0) ThrowFileFailure(errno);
    if (::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) ThrowFileFailure(errno);
  } catch (...) {
    ::unlinkat(folder, temp.c_str(), 0);
    throw;
  }
}

}  // namespace

void ReplaceWholeFile(const std::string& path, std::string_view text) {
  // The folder as the path names it, links followed: files outside a
  // working folder (the options file) may live in a linked folder.
  Fd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) {
    if (errno == ENOENT) throw FileFailure(VbError::kPathNotFound, std::strerror(ENOENT));
    ThrowFileFailure(errno);
  }
  ReplaceWith(folder.get(), NameOf(path), [&](int fd) { WriteAll(fd, text.data(), text.size()); });
}

FolderHandle FolderHandle::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) return FolderHandle(fd, path);
  const int error = errno;
  if (error == ENOENT) throw FileFailure(VbError::kPathNotFound, std::strerror(error));
  // A link (ELOOP) or a file where the folder belongs.
  if (error == ELOOP || error == ENOTDIR) {
    throw FileFailure(VbError::kPathFileAccess, std::strerror(error));
  }
  ThrowFileFailure(error);
}

void FolderHandle::Close() {
  // Closing the lock file's descriptor lets the lock go; so does the end of
  // the process, however it ends.
  if (lock_ >= 0) ::close(static_cast<int>(lock_));
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  lock_ = -1;
  handle_ = -1;
}

FileInfo FolderHandle::Inspect(const std::string& name) const {
  struct stat st {};
  if (::fstatat(static_cast<int>(handle_), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {};
    ThrowFileFailure(errno);
  }
  return InfoOf(st);
}

std::string FolderHandle::Read(const std::string& name) const {
  Fd fd(OpenRegular(static_cast<int>(handle_), name.c_str(), O_NOFOLLOW));
  return ReadOpen(fd.get(), 0);
}

void FolderHandle::Replace(const std::string& name, std::string_view text) const {
  ReplaceWith(static_cast<int>(handle_), name,
              [&](int fd) { WriteAll(fd, text.data(), text.size()); });
}

void FolderHandle::CopyFrom(const std::string& source, const std::string& name) const {
  Fd from(OpenRegular(AT_FDCWD, source.c_str(), 0));
  ReplaceWith(static_cast<int>(handle_), name, [&](int fd) {
    // Not cleared first: zeroing 64 KB for every module copied cost more than
    // copying a small module.
    const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
    while (true) {
      const ssize_t n = ::read(from.get(), piece.get(), kPiece);
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowFileFailure(errno);
      }
      if (n == 0) break;
      WriteAll(fd, piece.get(), static_cast<std::size_t>(n));
    }
  });
}

void FolderHandle::Remove(const std::string& name) const {
  const FileInfo info = Inspect(name);
  if (!info.exists || info.folder) return;
  if (::unlinkat(static_cast<int>(handle_), name.c_str(), 0) != 0 && errno != ENOENT) {
    ThrowFileFailure(errno);
  }
}

void FolderHandle::CheckWritable() const {
  if (::faccessat(static_cast<int>(handle_), ".", W_OK, AT_EACCESS) != 0) ThrowFileFailure(errno);
}

// A lock file any user of the folder may open (reading is enough for the
// lock), made by the first run.
bool FolderHandle::Lock(std::chrono::milliseconds wait) {
  Fd fd(::openat(static_cast<int>(handle_), std::string(kLockFileName).c_str(),
                 O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.get() < 0) ThrowFileFailure(errno);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) ThrowFileFailure(errno);
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (lock_ >= 0) ::close(static_cast<int>(lock_));
  lock_ = fd.release();
  return true;
}

void FolderHandle::RemoveLeftovers() const {
  const int fd = ::openat(static_cast<int>(handle_), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* entry = ::readdir(folder)) {
    struct stat st {};
    if (!IsTemporaryName(entry->d_name)) continue;
    if (::fstatat(static_cast<int>(handle_), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISDIR(st.st_mode)) {
      ::unlinkat(static_cast<int>(handle_), entry->d_name, 0);
    }
  }
  ::closedir(folder);
}

}  // namespace tallowmere
