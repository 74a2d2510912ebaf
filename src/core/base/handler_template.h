#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tallowmere {

// What a handler's text names, filled in for each procedure.
enum class HandlerField { kText, kName, kModule, kKind };

struct HandlerPart {
  HandlerField field = HandlerField::kText;
  std::string text;  // the literal text of a kText part
  bool operator==(const HandlerPart&) const = default;
};

// Lines of a handler, each followed by CR LF, with the places of the fields.
using HandlerPiece = std::vector<HandlerPart>;

// The lines an error handler adds to a procedure: the on-error piece goes in
// front of the procedure's first statement, the handler piece (the exit
// line, the label and what the handler does) after the row before its end
// line. The built-in handlers are such templates too.
struct HandlerTemplate {
  HandlerPiece onError;
  HandlerPiece handler;
  bool operator==(const HandlerTemplate&) const = default;
};

// The values of the fields for one procedure: its name as the label uses it,
// its module's file name and its kind (Sub, Function or Property).
struct HandlerNames {
  std::string_view name;
  std::string_view module;
  std::string_view kind;
};

void AppendPiece(const HandlerPiece& piece, const HandlerNames& names, std::string& out);

// Why a template text cannot be used, and the 1-based line of the text that
// shows it; line 0 when the fault is something the text lacks as a whole.
struct TemplateProblem {
  int line = 0;
  std::string text;
};

// A template as a team writes it: the handler's lines with a line {code}
// where the procedure's own lines go, an On Error GoTo line above it, and
// below it an Exit {kind} line and then the label the GoTo names. {name},
// {module} and {kind} stand for the fields, {crlf} for a line break. Lines
// end with CR LF, LF or CR; a UTF-8 byte order mark is dropped.
std::variant<HandlerTemplate, TemplateProblem> ParseHandlerTemplate(std::string_view text);

// The problem as a message: "PATH:LINE: text", or "PATH: text" for line 0.
std::string TemplateProblemMessage(std::string_view path, const TemplateProblem& problem);

}  // namespace tallowmere
