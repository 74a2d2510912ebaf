/*
 * Converts between the engine's narrow path text and UTF-16 for Windows calls. WidenPath decodes
 * each name between separators on its own: as UTF-8 when it is well formed, otherwise byte by byte
 * as Windows-1252. So one badly encoded name does not change how the others read. NarrowPath
 * writes UTF-8 back, and LongPathForm adds the "\\?\" prefix to a full path.
 */
#include "core/files/wide_path.h"

namespace tallowmere {
namespace {

// Windows-1252's 0x80-0x9F; the five holes map to themselves as Windows does.
constexpr char16_t kHigh1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 name; false when it is not well formed.
bool AppendUtf8(std::u16string& out, std::string_view name) {
  const std::size_t start = out.size();
  auto fail = [&] {
    // Undoes what the bad name already appended, so the Windows-1252 reading starts from the same
    // point.
    out.resize(start);
    return false;
  };
  for (std::size_t i = 0; i < name.size();) {
    auto c = static_cast<unsigned char>(name[i]);
    int extra = c < 0x80             ? 0
                : (c & 0xE0) == 0xC0 ? 1
                : (c & 0xF0) == 0xE0 ? 2
                : (c & 0xF8) == 0xF0 ? 3
                                     : -1;
    // A sequence whose continuation bytes would run past the end of the name is refused, as is a
    // bad lead byte.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= name.size()) return fail();
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(name[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return fail();
      cp = (cp << 6) | (next & 0x3F);
    }
    constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 gives 0, below the least value 0x80 for two bytes), values
    // past U+10FFFF and surrogates.
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail();
    if (cp >= 0x10000) {
      // U+1F600 becomes 0xD83D then 0xDE00: 0xF600 shifted right by 10 is 0x3D, and its low ten
      // bits are 0x200.
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

void Append1252(std::u16string& out, std::string_view name) {
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    // Bytes 0x80-0x9F go through the table; every other byte becomes the code unit of the same
    // value.
    out.push_back(c >= 0x80 && c < 0xA0 ? kHigh1252[c - 0x80] : c);
  }
}

void AppendName(std::u16string& out, std::string_view name) {
  if (!AppendUtf8(out, name)) Append1252(out, name);
}

}  // namespace

std::u16string WidenPath(std::string_view path) {
  std::u16string out;
  out.reserve(path.size());
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '\\' && path[i] != '/') continue;
    // The loop runs one step past the end so that the last name is decoded too; each separator is
    // copied unchanged.
    AppendName(out, path.substr(start, i - start));
    if (i < path.size()) out.push_back(static_cast<char16_t>(path[i]));
    start = i + 1;
  }
  return out;
}

std::string NarrowPath(std::u16string_view path) {
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    char32_t cp = path[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < path.size() && path[i + 1] >= 0xDC00 &&
        path[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (path[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // A surrogate without its partner becomes U+FFFD, written as EF BF BD.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::u16string LongPathForm(std::u16string_view fullPath) {
  if (fullPath.starts_with(u"\\\\?\\") || fullPath.starts_with(u"\\\\.\\")) {
    return std::u16string(fullPath);
  }
  // A share path "\\srv\sh\x" becomes "\\?\UNC\srv\sh\x", and "C:\x" becomes "\\?\C:\x".
  if (fullPath.starts_with(u"\\\\")) return u"\\\\?\\UNC\\" + std::u16string(fullPath.substr(2));
  return u"\\\\?\\" + std::u16string(fullPath);
}

}  // namespace tallowmere
