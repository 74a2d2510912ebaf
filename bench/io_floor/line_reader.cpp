/*
 * Reads a file with POSIX open and read into one 64 KiB buffer. Next hands out views straight into
 * the buffer, copying into carry_ only when a line runs past the buffer's end. All drains whatever
 * Next has not consumed.
 */
#include "line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace tallowmere::floor {

LineReader::LineReader(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), buffer_(1 << 16) {
  if (fd_ < 0) throw std::runtime_error("cannot read " + path);
}

LineReader::~LineReader() { ::close(fd_); }

// Once read returns 0, the reader stays at end of file without reading again; bytes_ counts every
// byte read.
bool LineReader::Fill() {
  if (eof_) return false;
  ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
  if (n < 0) throw std::runtime_error("read failed");
  if (n == 0) {
    eof_ = true;
    return false;
  }
  begin_ = 0;
  end_ = static_cast<std::size_t>(n);
  bytes_ += n;
  return true;
}

bool LineReader::Next(std::string_view& line) {
  // Clearing here ends the last returned view if it pointed into carry_.
  carry_.clear();
  bool partial = false;
  while (true) {
    if (begin_ == end_ && !Fill()) {
      // At end of file, a gathered partial line is still returned as the last line.
      if (!partial) return false;
      line = carry_;
      return true;
    }
    const char* start = buffer_.data() + begin_;
    const void* lf = std::memchr(start, '\n', end_ - begin_);
    if (lf == nullptr) {
      carry_.append(start, end_ - begin_);
      begin_ = end_;
      partial = true;
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    begin_ += length + 1;
    if (partial) {
      carry_.append(start, length);
      line = carry_;
    } else {
      line = std::string_view(start, length);
    }
    // Strips at most one CR. A line crossing the buffer is checked only after carry_ holds all of
    // it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }
}

std::string LineReader::All() {
  std::string out(buffer_.data() + begin_, end_ - begin_);
  begin_ = end_;
  while (Fill()) {
    out.append(buffer_.data(), end_);
    begin_ = end_;
  }
  return out;
}

}  // namespace tallowmere::floor
