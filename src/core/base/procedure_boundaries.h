#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// The procedure's name when the line is recognised as a procedure's header
// line (the word right before its first "("), else the empty text.
std::string ProcedureBegin(std::string_view line);

// True when the line is recognised as the last line of a procedure.
bool ProcedureEnd(std::string_view line);

}  // namespace tallowmere
