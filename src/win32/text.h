#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// The model's texts as Windows shows them: UTF-8 where they are valid UTF-8,
// otherwise Windows-1252, as the texts of a VB6 project are.
std::wstring Shown(std::string_view text);

// A wide text from Windows (a path, a command line argument) as the UTF-8
// the engine holds.
std::string Utf8(std::wstring_view text);

}  // namespace tallowmere
