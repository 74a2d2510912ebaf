#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/base/builtin_handlers.h"
#include "core/project/line_map.h"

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

// Whether a procedure's rows use the Err object, Erl or Error: the word Err,
// Erl or Error (Error$, the Error statement; not a member or an event called
// Error) in any letter case, in code outside string literals and comments.
// Such a procedure raises errors for its callers (Err.Raise, Error 5) or
// reads the error its caller is handling (Err.Number, Erl, Error$, a logging
// helper called from handlers); an inserted handler catches the first and
// clears the second.
bool UsesErrorObject(std::span<const std::string_view> rows);

// What AddErrorHandler did with a procedure.
enum class HandlerOutcome {
  kAdded,
  kOwnHandling,       // it handles its errors itself
  kNothingToProtect,  // cut off right after its header
  kForItsCallers,     // it uses Err, Erl or Error: left without one
};

// Appends the procedure's new text to out: its rows joined by CR LF, without
// a final CR LF, with the handler's on-error piece after the header (and any
// member attribute lines right under it) and its handler piece before the
// end line, unless it has error handling already or uses the Err object, Erl
// or Error (UsesErrorObject); says which. The handler names the procedure without
// a type suffix or brackets, as its label must. When map is given, it gets
// for each line appended the module's line it came from, the rows being the
// module's lines from first on (none for a handler line).
HandlerOutcome AddErrorHandler(std::span<const std::string_view> rows, std::string_view name,
                               std::string_view fileName, std::string& out,
                               const HandlerTemplate& handler = BoxHandler(),
                               LineMap* map = nullptr, int first = 0);

// The same for the procedure held in the current-procedure table.
std::string AddErrorHandler(const RowTable& listProcedure, std::string_view name,
                            std::string_view fileName,
                            const HandlerTemplate& handler = BoxHandler());

}  // namespace tallowmere
