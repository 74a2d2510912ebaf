#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// The VB6 IDE refuses to load a module with a physical line longer than
// this many bytes, and accepts at most this many physical lines per
// statement.
inline constexpr std::size_t kMaxPhysicalLine = 1023;
inline constexpr int kMaxPhysicalLines = 25;

// Cuts one line longer than kMaxPhysicalLine into continued pieces that fit,
// each cut after a blank outside string literals that a non-blank follows;
// the pieces after the first are indented four blanks deeper than the line.
// Pieces are separated by lineEnd. Returns nullopt when the line fits, or
// cannot be cut into at most kMaxPhysicalLines pieces.
std::optional<std::string> FitLongLine(std::string_view line, std::string_view lineEnd);

// The module text with every long line cut as FitLongLine does, each line
// keeping its own line end (CR LF where it has none). nullopt when no line
// changes.
std::optional<std::string> FitLongLinesText(std::string_view text);

}  // namespace tallowmere
