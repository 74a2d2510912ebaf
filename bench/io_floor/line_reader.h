#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallowmere::floor {

// Reads a file line by line through one fixed buffer, as cheaply as a line
// reader can: CR LF or LF end a line, and a last line without either still
// counts.
class LineReader {
 public:
  explicit LineReader(const std::string& path);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line without its terminator; valid until the next call.
  bool Next(std::string_view& line);
  // Everything not read yet, in one piece.
  std::string All();
  long long Bytes() const { return bytes_; }

 private:
  bool Fill();

  int fd_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  std::string carry_;  // a line that crosses the end of the buffer
  bool eof_ = false;
  long long bytes_ = 0;
};

}  // namespace tallowmere::floor
