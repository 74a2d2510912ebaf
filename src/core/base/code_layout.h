#pragma once

#include <optional>
#include <string_view>

namespace tallowmere {

// How the formatter lays out a module's code. Classic: the fixed keyword
// table, with declarations, Else and Case where the table puts them.
// Structured: indented by the blocks, as VB developers indent by hand.
enum class CodeLayout { kClassic, kStructured };

// "classic" or "structured", as the command line and the stored options
// write it.
std::string_view CodeLayoutName(CodeLayout layout);
std::optional<CodeLayout> ParseCodeLayout(std::string_view name);

}  // namespace tallowmere
