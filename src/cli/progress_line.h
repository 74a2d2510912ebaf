#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace tallowmere {

// One line on a terminal, drawn over itself: at most ten times a second, so
// that a long run costs the terminal next to nothing, and cut to the
// terminal's width, so that it never wraps onto a line it cannot clear.
class ProgressLine {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds kInterval{100};

  ProgressLine(std::FILE* terminal, int width, Clock clock = std::chrono::steady_clock::now);

  // Whether a new text would be drawn now.
  bool Due() const;
  // Draws text in place of the line, when due.
  void Show(std::string_view text);
  // Leaves the cursor at the start of an empty line, so that what is
  // printed next stands alone.
  void Clear();

 private:
  std::FILE* terminal_;
  int width_;
  Clock clock_;
  bool shown_ = false;
  bool drawnOnce_ = false;
  std::chrono::steady_clock::time_point lastDrawn_{};
};

// The first columns of text that fit in width, cut between characters.
std::string FitToWidth(std::string_view text, int width);

}  // namespace tallowmere
