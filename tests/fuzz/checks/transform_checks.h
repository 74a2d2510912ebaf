#pragma once

// Invariants of the formatter and of the error-handler stage.

#include <string>
#include <string_view>
#include <vector>

#include "core/base/failure.h"
#include "core/transform/code_formatter.h"
#include "core/transform/write_error_handlers.h"
#include "fuzz/checks/text_rows.h"

namespace tallowmere::fuzz {

inline bool IsBlankRow(std::string_view row) {
  return row.find_first_not_of(' ') == std::string_view::npos;
}

// The rows that carry text, each without its indentation.
inline std::vector<std::string> TextRows(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) {
    if (!IsBlankRow(row)) out.push_back(row.substr(row.find_first_not_of(' ')));
  }
  return out;
}

// The formatter keeps every line that carries text, in order, changing only
// its leading blanks; it drops blank lines and puts empty ones in. (A
// member's attribute line moves above the empty line that follows its
// declaration, which keeps the order of the text lines.) Formatting its own
// output changes nothing.
inline void CheckFormatter(std::string_view input) {
  std::string formatted;
  try {
    formatted = FormatText(input);
  } catch (const Failure& failure) {
    // Only an indent past 16 bits may stop it, and a small text has none.
    Require(failure.Number() == static_cast<int>(VbError::kOverflow),
            [&] { return "the formatter failed: " + std::string(failure.what()); });
    return;
  }
  const auto what = [&] {
    return "the formatting of " + Shown(input) + "\ngave " + Shown(formatted);
  };
  Require(TextRows(ReadLines(input)) == TextRows(WrittenRows(formatted)),
          [&] { return what() + "\nthe lines that carry text changed"; });
  const std::string again = FormatText(formatted);
  Require(again == formatted,
          [&] { return what() + "\nformatting it again gave " + Shown(again); });
}

// Whether the rows read are, in order, among the rows written.
inline bool IsSubsequence(const std::vector<std::string>& part,
                          const std::vector<std::string>& whole) {
  std::size_t at = 0;
  for (const auto& row : whole) {
    if (at < part.size() && row == part[at]) ++at;
  }
  return at == part.size();
}

// The error-handler stage keeps every line read, in order, and only adds
// lines; run again on its own output it adds nothing more.
inline void CheckErrorHandlers(std::string_view input) {
  const std::string fileName = ModuleFileName(InputHash(input));
  const std::string handled = InsertErrorHandlers(input, fileName);
  const auto what = [&] {
    return "the error handlers of " + Shown(input) + "\ngave " + Shown(handled);
  };
  Require(IsSubsequence(ReadLines(input), WrittenRows(handled)),
          [&] { return what() + "\na line read is missing or out of order"; });
  const std::string again = InsertErrorHandlers(handled, fileName);
  Require(again == handled, [&] { return what() + "\nrunning it again gave " + Shown(again); });
}

}  // namespace tallowmere::fuzz
