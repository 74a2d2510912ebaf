/*
 * Converts between the engine's narrow texts and Windows' wide strings: Shown decodes strict UTF-8
 * and falls back to code page 1252, while Utf8 narrows through NarrowPath.
 */
#include "text.h"

#include <windows.h>

#include <climits>

#include "core/files/wide_path.h"

namespace tallowmere {
namespace {

constexpr UINT kWindows1252 = 1252;

std::wstring Decode(UINT codePage, DWORD flags, std::string_view text) {
  // The API takes int lengths, so a longer text, like an empty one, gives an empty result.
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

std::wstring Shown(std::string_view text) {
  std::wstring wide = Decode(CP_UTF8, MB_ERR_INVALID_CHARS, text);
  // With MB_ERR_INVALID_CHARS, empty output from non-empty input means the bytes were not valid
  // UTF-8.
  if (!wide.empty() || text.empty()) return wide;
  return Decode(kWindows1252, 0, text);
}

std::string Utf8(std::wstring_view text) {
  return NarrowPath(std::u16string(text.begin(), text.end()));
}

}  // namespace tallowmere
