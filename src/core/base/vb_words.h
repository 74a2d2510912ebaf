#pragma once

#include <string_view>

namespace tallowmere {

// The line up to its first apostrophe that is not inside a string literal:
// the code of a row, without its comment.
inline std::string_view CodeBeforeComment(std::string_view line) {
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      inString = !inString;
    } else if (line[i] == '\'' && !inString) {
      return line.substr(0, i);
    }
  }
  return line;
}

// A name without the brackets of a keyword used as a name ([Select]) and
// without its type suffix (Total$): the plain word both spellings stand for.
inline std::string_view NameStem(std::string_view name) {
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
    name = name.substr(1, name.size() - 2);
  }
  constexpr std::string_view kTypeSuffixes = "!%&#@$";
  if (name.size() > 1 && kTypeSuffixes.find(name.back()) != std::string_view::npos) {
    name.remove_suffix(1);
  }
  return name;
}

}  // namespace tallowmere
