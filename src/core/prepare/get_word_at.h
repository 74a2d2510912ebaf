#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tallowmere {

// The word of text that begins at start (1-based): the characters up to the
// first blank at or after it, the end of the text counting as a blank. Empty
// when start is a blank or lies past the end. A tab is no blank. A start
// below 1 is failure 5; there is no box of its own, the caller reports it.
std::string GetWordAt(std::string_view text, std::int32_t start);

}  // namespace tallowmere
