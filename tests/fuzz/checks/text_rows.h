#pragma once

// Helpers the invariant checks share: how a text splits into the lines a
// stage reads and the rows it writes, and how a check reports what broke.

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/base/code_page.h"
#include "core/project/line_source.h"

namespace tallowmere::fuzz {

// A broken invariant: the message names it and shows the texts involved.
class Violation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bytes shown with their control characters visible, so a report about CR,
// LF or NUL can be read.
inline std::string Shown(std::string_view text, std::size_t limit = 400) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > limit) out += "...";
  return out;
}

// message is a text, or a function giving it: the texts show whole inputs,
// so they are only built for a broken invariant.
template <class Message>
void Require(bool holds, const Message& message) {
  if (holds) return;
  if constexpr (std::is_invocable_v<Message>) {
    throw Violation(message());
  } else {
    throw Violation(std::string(message));
  }
}

// The lines the module read loop hands a stage.
inline std::vector<std::string> ReadLines(std::string_view text) {
  std::vector<std::string> lines;
  LineSource source(text);
  while (!source.AtEnd()) lines.emplace_back(source.ReadLine());
  return lines;
}

// The rows of a text a stage built by putting CR LF after every row. Rows
// never hold a line feed (the read loop ends lines there), so splitting at
// each CR LF is exact.
inline std::vector<std::string> WrittenRows(std::string_view text) {
  std::vector<std::string> rows;
  if (text.empty()) return rows;
  Require(text.ends_with("\r\n"), "the written text does not end with CR LF: " + Shown(text));
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    rows.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return rows;
}

// The rows of a text joined by CR LF without one after the last row, for a
// module of rowCount rows (an empty text is one empty row or none).
inline std::vector<std::string> JoinedRows(std::string_view text, std::size_t rowCount) {
  if (text.empty() && rowCount == 0) return {};
  return WrittenRows(std::string(text) + "\r\n");
}

// The identifier words of a text (letters, digits, underscores) with how
// often each occurs.
inline std::map<std::string, int> CountWords(std::string_view text) {
  std::map<std::string, int> counts;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsWordChar(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsWordChar(static_cast<unsigned char>(text[end]))) ++end;
    ++counts[std::string(text.substr(i, end - i))];
    i = end;
  }
  return counts;
}

// A cheap hash of the input, from which a target takes the choices it makes
// (module kind and the like): seeds stay plain VB6 text, and any mutation may
// flip a choice.
inline std::uint32_t InputHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// One of the module file names a stage may be given; the kind decides which
// object names the first cleaning collects.
inline std::string ModuleFileName(std::uint32_t choice) {
  static constexpr std::string_view kNames[] = {"modMain.bas", "CInvoice.cls", "frmMain.frm",
                                                "ucGrid.ctl"};
  return std::string(kNames[choice % 4]);
}

}  // namespace tallowmere::fuzz
