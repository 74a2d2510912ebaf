#pragma once

#include <cstdint>
#include <string_view>

namespace tallowmere {

// Hands out the lines of a module's text one at a time, as the module read
// loop reads them. CR LF, a lone LF and a lone CR each end a line, as the VB6
// editor shows and compiles them: a CR kept inside a line would join two
// statements, and removing one would take the other along. A last line
// without terminator is still a line. Done grows by each line's length plus
// 2, as the original counted it.
// The end of the line that starts at from: where its text ends, and where
// the next line starts (behind its CR LF, LF or CR).
struct LineEnd {
  std::size_t end;
  std::size_t next;
};
LineEnd FindLineEnd(std::string_view text, std::size_t from);

class LineSource {
 public:
  explicit LineSource(std::string_view text);

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The next line without its terminator. The view lives as long as the text.
  std::string_view ReadLine();
  // The size of the whole text in bytes.
  std::int64_t Total() const { return static_cast<std::int64_t>(text_.size()); }
  // Characters read plus 2 per line; a 32-bit count in the original.
  std::int64_t Done() const { return done_; }
  std::int64_t LinesRead() const { return lines_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::int64_t done_ = 0;
  std::int64_t lines_ = 0;
};

}  // namespace tallowmere
