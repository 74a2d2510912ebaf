#include "core/base/builtin_handlers.h"

#include <string_view>

namespace tallowmere {
namespace {

// The built-in handlers are written as a team would write its own template,
// so that they take the same way into a module.
constexpr std::string_view kBoxTemplate =
    "{crlf}On Error GoTo {name}_Error\n"
    "{code}\n"
    "{crlf}Exit {kind}\n"
    "{crlf}{name}_Error:\n"
    R"vb({crlf}MsgBox "Error " & Err.Number & " (" & Err.Description & ") in procedure" & Chr(13) & Chr(10) & "({name}) of ({module}).", vbCritical{crlf})vb"
    "\n";

// Each procedure the error passes through adds itself, so the caller reads
// the whole way from where it arose.
constexpr std::string_view kReraiseTemplate =
    "{crlf}On Error GoTo {name}_Error\n"
    "{code}\n"
    "{crlf}Exit {kind}\n"
    "{crlf}{name}_Error:\n"
    R"vb({crlf}Err.Raise Err.Number, Err.Source & " > {name} ({module})", Err.Description{crlf})vb"
    "\n";

HandlerTemplate Parsed(std::string_view text) {
  return std::get<HandlerTemplate>(ParseHandlerTemplate(text));
}

}  // namespace

const HandlerTemplate& BoxHandler() {
  static const HandlerTemplate handler = Parsed(kBoxTemplate);
  return handler;
}

const HandlerTemplate& ReraiseHandler() {
  static const HandlerTemplate handler = Parsed(kReraiseTemplate);
  return handler;
}

}  // namespace tallowmere
