#pragma once

#include <span>
#include <string_view>

namespace tallowmere {

class RowTable;

// The marks put in front of the rows of unused declarations; each makes the
// row a comment and keeps its former text after the bar.
inline constexpr std::string_view kDimMark = "'~Unused~ |";
inline constexpr std::string_view kUnusedMark = "'~~Unused~~ |";
inline constexpr std::string_view kBlockMark = "'~~~~~~~~~~ |";
// What the module-level marks share; removal recognises rows by it alone.
inline constexpr std::string_view kMarkPrefix = "'~~";

// True when the row, its indentation (blanks and tabs) set aside, begins with
// one of the words.
bool BeginsWithAnyOf(std::string_view row, std::span<const std::string_view> words);

// Marks the rows after an unused block's heading through the first row that
// closes a block, or to the last row when none does.
void MarkBlockAfter(RowTable& rows, int heading);
// The same, through the first row that begins with one of closers.
void MarkBlockAfter(RowTable& rows, int heading, std::span<const std::string_view> closers);

}  // namespace tallowmere
