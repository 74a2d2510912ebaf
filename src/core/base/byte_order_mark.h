#pragma once

#include <string_view>

namespace tallowmere {

// Editors such as Notepad begin a file saved as UTF-8 with a byte order
// mark. The files a user writes by hand (keep list, handler template, use
// rules) are read without it: kept, it became part of the first line's first
// word, a name or key that then matched nothing.
inline std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

}  // namespace tallowmere
