#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tallowmere {

class RowTable;

// "Sub", "Function" or "Property": the first of these words that stands
// alone (between blanks, or at the start or end) in the code part of a
// procedure's header line, before its first apostrophe outside a string
// literal. Empty when none does.
std::string_view ProcedureKind(std::string_view header);

// Whether a procedure's rows hold "on error " in any letter case: the
// procedure handles its own errors (or got a handler from an earlier run).
bool HasErrorHandling(std::span<const std::string_view> rows);

// Appends the procedure's new text to out: its rows joined by CR LF, without
// a final CR LF, with an on-error line after the header (and any member
// attribute lines right under it) and an exit, a label and a message box
// before the end line, unless it has error handling already. The label and
// the message name the procedure without a type suffix or brackets; the
// message also names the module's file.
void AddErrorHandler(std::span<const std::string_view> rows, std::string_view name,
                     std::string_view fileName, std::string& out);

// The same for the procedure held in the current-procedure table.
std::string AddErrorHandler(const RowTable& listProcedure, std::string_view name,
                            std::string_view fileName);

}  // namespace tallowmere
