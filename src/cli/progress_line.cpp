#include "cli/progress_line.h"

#include <utility>

namespace tallowmere {
namespace {

// "Erase to the end of the line", understood by every terminal in use.
constexpr const char* kEraseToEnd = "\x1b[K";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string FitToWidth(std::string_view text, int width) {
  std::size_t end = 0;
  int columns = 0;
  while (end < text.size()) {
    std::size_t next = end + 1;
    while (next < text.size() && IsContinuationByte(text[next])) ++next;
    if (columns + 1 > width) break;
    ++columns;
    end = next;
  }
  return std::string(text.substr(0, end));
}

ProgressLine::ProgressLine(std::FILE* terminal, int width, Clock clock)
    : terminal_(terminal), width_(width), clock_(std::move(clock)) {}

bool ProgressLine::Due() const { return !drawnOnce_ || clock_() - lastDrawn_ >= kInterval; }

void ProgressLine::Show(std::string_view text) {
  if (!Due()) return;
  lastDrawn_ = clock_();
  drawnOnce_ = true;
  // The last column stays free: some terminals wrap as soon as it is written.
  const std::string line = FitToWidth(text, width_ - 1);
  std::fprintf(terminal_, "\r%s%s", line.c_str(), kEraseToEnd);
  std::fflush(terminal_);
  shown_ = true;
}

void ProgressLine::Clear() {
  if (!shown_) return;
  std::fprintf(terminal_, "\r%s", kEraseToEnd);
  std::fflush(terminal_);
  shown_ = false;
}

}  // namespace tallowmere
