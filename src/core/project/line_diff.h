#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace tallowmere {

// One step of an edit script: keep a line of both sides, delete a line of the
// first side, or insert a line of the second.
enum class EditStep : unsigned char { kKeep, kDelete, kInsert };

// A shortest edit script from a to b (Myers' algorithm, in linear space), the
// lines given as numbers from 0 up that are equal exactly when the lines are.
// Within a change the deletions come before the insertions.
std::vector<EditStep> ShortestEdit(std::span<const int> a, std::span<const int> b);

// The lines of a text without their line ends ("\n" or "\r\n"); a last line
// without one counts, an empty text has none.
std::vector<std::string_view> LinesWithoutEnds(std::string_view text);

// A shortest edit script from the lines a to the lines b, compared as text.
std::vector<EditStep> ShortestLineEdit(std::span<const std::string_view> a,
                                       std::span<const std::string_view> b);

}  // namespace tallowmere
