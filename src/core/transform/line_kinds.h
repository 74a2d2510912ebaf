#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tallowmere {

// What a line of code is, as the formatter reads it: by the words it begins
// with, in their exact letter case, after its leading blanks are gone.

template <std::size_t N>
bool BeginsWithAny(std::string_view line, const std::array<std::string_view, N>& words) {
  for (std::string_view word : words) {
    if (line.starts_with(word)) return true;
  }
  return false;
}

// A word alone on its line, or followed by a blank: "Loop", "Loop Until x".
bool BeginsWithWord(std::string_view line, std::string_view word);

// Sub, Function or Property, after a scope (Public, Private, Friend) and
// Static, both optional. A Declare line is no header.
bool IsProcedureHeader(std::string_view line);
bool IsProcedureEnd(std::string_view line);

// "Type Point", "Private Type Point", "Public Enum Kind": a block of fields
// or members at the module's level, closed by End Type or End Enum.
bool IsTypeOpener(std::string_view line);
bool IsEnumOpener(std::string_view line);

// Select Case, Open, Do, For, While and With; a bare Do opens its loop too.
bool IsBlockOpener(std::string_view line);
bool IsBlockCloser(std::string_view line);

// A line whose Then closes it, or is followed only by a comment, opens a
// block; a statement after Then makes it a single-line If.
bool IsThenLine(std::string_view line);

// "ErrHandler:" or "Foo_Error: ' note": a line label alone, which VB wants
// in column 1. A word that is a statement of its own ("Else:") is no label.
bool IsLineLabel(std::string_view line);

}  // namespace tallowmere
