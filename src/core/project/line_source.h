#pragma once

#include <cstdint>
#include <string_view>

namespace tallowmere {

// Hands out the lines of a module's text one at a time, as the module read
// loop reads them. CR LF and a lone LF end a line; a lone CR is an ordinary
// character, except in a text without any LF (old Mac line ends), where each
// CR ends a line: read as one line, such a module would put the code of
// every procedure at module level. A last line without terminator is still a
// line. Done grows by each line's length plus 2, as the original counted it.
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
  // Whether each CR ends a line (the text has CRs and no LF).
  bool CrEndsLines() const { return crEndsLines_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::int64_t done_ = 0;
  std::int64_t lines_ = 0;
  bool crEndsLines_ = false;
};

}  // namespace tallowmere
