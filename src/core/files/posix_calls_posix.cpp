/*
 * Holds the POSIX pieces of the file layer. InfoOf turns a stat into a FileInfo, OpenRegular opens
 * only regular files, and ReadOpen and WriteAll move whole contents through an open descriptor.
 * Reads and writes cut short by a signal are retried.
 */
#include "core/files/posix_calls.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "core/files/file_failure.h"

namespace tallowmere {
namespace {

[[noreturn]] void ThrowNotRegular() {
  throw FileFailure(VbError::kPathFileAccess, "not a regular file");
}

}  // namespace

FileInfo InfoOf(const struct stat& st) {
  FileInfo info;
  info.exists = true;
  info.regular = S_ISREG(st.st_mode);
  info.folder = S_ISDIR(st.st_mode);
  info.size = st.st_size;
  // Nanoseconds since the epoch: 2 s and 5 ns give 2000000005.
  info.mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return info;
}

int OpenRegular(int folder, const char* name, int flags) {
  struct stat st {};
  if (::fstatat(folder, name, &st, (flags & O_NOFOLLOW) != 0 ? AT_SYMLINK_NOFOLLOW : 0) != 0) {
    ThrowFileFailure(errno);
  }
  if (!S_ISREG(st.st_mode)) ThrowNotRegular();
  Fd fd(::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | flags));
  if (fd.get() < 0) ThrowFileFailure(errno);
  if (::fstat(fd.get(), &st) != 0) ThrowFileFailure(errno);
  if (!S_ISREG(st.st_mode)) ThrowNotRegular();
  return fd.release();
}

std::string ReadOpen(int fd, std::size_t limit) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) ThrowFileFailure(errno);
  std::string text;
  // One byte more than the size, so that reading the whole file does not
  // grow the text (and its room) just to find its end.
  const auto size = static_cast<std::size_t>(st.st_size) + 1;
  // A 10-byte file gets 11 bytes of room: ten come back, the next read returns 0, and the text is
  // cut to 10. With limit 4, only 4 bytes are asked for.
  text.resize(limit == 0 ? size : std::min(size, limit));
  std::size_t got = 0;
  while (got < text.size() || limit == 0) {
    // With no limit, a file that grew past its stat size gains kPiece more room each time the
    // buffer fills.
    if (got == text.size()) text.resize(text.size() + kPiece);
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileFailure(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}

void WriteAll(int fd, const char* data, std::size_t size) {
  std::size_t put = 0;
  while (put < size) {
    const ssize_t n = ::write(fd, data + put, size - put);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileFailure(errno);
    }
    put += static_cast<std::size_t>(n);
  }
}

}  // namespace tallowmere
