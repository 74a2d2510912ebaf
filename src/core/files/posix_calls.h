#pragma once

// The pieces the POSIX side of the file layer shares; nothing outside this
// folder includes it.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>

#include "core/files/file_system.h"

namespace tallowmere {

// Closes the descriptor on every way out, failures included.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// Copies and whole-file reads go in pieces of this size.
inline constexpr std::size_t kPiece = 64 * 1024;

FileInfo InfoOf(const struct stat& st);

// Opens the regular file name in folder (a descriptor, or AT_FDCWD for a
// path) for reading. What is no regular file is refused before it is opened,
// and again after, in case it changed in between; opening never waits for a
// pipe's writer. flags may add O_NOFOLLOW.
int OpenRegular(int folder, const char* name, int flags);

// Reads up to limit bytes of an open file (all of it when limit is 0).
std::string ReadOpen(int fd, std::size_t limit);

// Writes all of data, however the system cuts the writes.
void WriteAll(int fd, const char* data, std::size_t size);

}  // namespace tallowmere
