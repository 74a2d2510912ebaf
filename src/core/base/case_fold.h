#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/base/code_page.h"

namespace tallowmere {

// VB does not tell names apart by letter case, in any letter of the code
// page (Año and AÑO are one name): names and lines are compared through this
// fold, the upper case of each byte.
namespace code_page_detail {
inline std::array<unsigned char, 256> FoldTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = UpperCase1252(static_cast<unsigned char>(c));
  return table;
}
inline const std::array<unsigned char, 256> kFold = FoldTable();
}  // namespace code_page_detail

inline char FoldCase(char c) {
  return static_cast<char>(code_page_detail::kFold[static_cast<unsigned char>(c)]);
}

// The text folded into out, whose room is reused from one call to the next.
inline std::string_view FoldInto(std::string_view text, std::string& out) {
  out.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = FoldCase(text[i]);
  return out;
}

// The first place at or after from where the text holds the name in any
// letter case, or npos.
inline std::size_t FindFolded(std::string_view text, std::string_view name, std::size_t from = 0) {
  if (name.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (text.size() < name.size()) return std::string_view::npos;
  const char first = FoldCase(name[0]);
  const std::size_t last = text.size() - name.size();
  for (std::size_t at = from; at <= last; ++at) {
    if (FoldCase(text[at]) != first) continue;
    std::size_t i = 1;
    while (i < name.size() && FoldCase(text[at + i]) == FoldCase(name[i])) ++i;
    if (i == name.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace tallowmere
