#include "core/project/name_folding.h"

#include <cwchar>
#include <cwctype>
#include <locale>

#include "core/base/code_page.h"

namespace tallowmere {
namespace {

// The code point of the UTF-8 sequence at text[i], moving i past it; false
// when the bytes there are no UTF-8.
bool DecodeUtf8(std::string_view text, std::size_t& i, char32_t& cp) {
  const auto c = static_cast<unsigned char>(text[i]);
  std::size_t extra = 0;
  if (c < 0x80) {
    cp = c;
  } else if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return false;
  }
  if (text.size() - i - 1 < extra) return false;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (next & 0x3F);
  }
  i += extra + 1;
  return true;
}

// The C.UTF-8 locale's table of letter cases, where the system has it.
const std::ctype<wchar_t>* Utf8Cases() {
  static const std::ctype<wchar_t>* cases = []() -> const std::ctype<wchar_t>* {
    try {
      static const std::locale utf8("C.UTF-8");
      return &std::use_facet<std::ctype<wchar_t>>(utf8);
    } catch (const std::exception&) {
      return nullptr;
    }
  }();
  return cases;
}

char32_t SmallLetter(char32_t cp) {
  // The UTF-8 locale knows the case of every letter; a system without it
  // still knows the Latin ones.
  const auto* cases = Utf8Cases();
  if (cases != nullptr && cp <= static_cast<char32_t>(WCHAR_MAX)) {
    return static_cast<char32_t>(cases->tolower(static_cast<wchar_t>(cp)));
  }
  if (cp < 0x100) return LowerCase1252(static_cast<unsigned char>(cp));
  return static_cast<char32_t>(std::towlower(static_cast<std::wint_t>(cp)));
}

}  // namespace

std::u32string FoldedName(std::string_view name) {
  std::u32string folded;
  folded.reserve(name.size());
  std::size_t i = 0;
  char32_t cp = 0;
  while (i < name.size() && DecodeUtf8(name, i, cp)) folded.push_back(SmallLetter(cp));
  if (i == name.size()) return folded;
  folded.clear();
  for (char c : name) folded.push_back(SmallLetter(CodePoint1252(static_cast<unsigned char>(c))));
  return folded;
}

}  // namespace tallowmere
