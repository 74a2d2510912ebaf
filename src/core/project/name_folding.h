#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// A file name folded for comparing without regard to case: UTF-8 text by
// the small letter of every character, any other text read as Windows-1252
// first, as VB6 wrote it. So ÜNÏ.bas meets ünï.bas, and an entry R<E9>sum<E9>.bas
// meets the file Résumé.bas that unzip or git made of it on this system.
std::u32string FoldedName(std::string_view name);

}  // namespace tallowmere
