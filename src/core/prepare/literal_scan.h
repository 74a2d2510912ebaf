#pragma once

#include <cstddef>
#include <string_view>

namespace tallowmere {

// VB string literals have no escape but the doubled quote, so a position lies
// outside every literal exactly when an even number of double quotes stands
// before it in the line.

// The first position at or after from where pattern starts outside string
// literals, or npos.
inline std::size_t FindOutsideStrings(std::string_view line, std::string_view pattern,
                                      std::size_t from = 0) {
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!inString && i >= from && line.substr(i, pattern.size()) == pattern) return i;
    if (line[i] == '"') inString = !inString;
  }
  return std::string_view::npos;
}

}  // namespace tallowmere
