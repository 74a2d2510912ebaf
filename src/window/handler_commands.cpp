/*
 * Applies the Options menu's error-handler choice to the model and reads template files for it.
 * ReadTemplate parses the file first, and only on success does it set kind, path and parsed
 * contents together, so a failed read leaves the earlier choice whole.
 */
#include "window/handler_commands.h"

#include <variant>

#include "core/form/frm_tallowmere.h"
#include "core/run/handler_template_file.h"

namespace tallowmere {
namespace {

bool ReadTemplate(FrmTallowmere& w, const std::string& path, const std::string& refused) {
  auto read = ReadHandlerTemplate(path);
  if (const auto* message = std::get_if<std::string>(&read)) {
    w.MsgBox(*message + "\r\n" + refused, MessageIcon::kCritical, "Tallowmere");
    return false;
  }
  w.errorHandlers.kind = HandlerKind::kTemplate;
  w.errorHandlers.templatePath = path;
  w.errorHandlers.fromFile = std::get<HandlerTemplate>(std::move(read));
  return true;
}

}  // namespace

bool ChooseHandlers(FrmTallowmere& w, HandlerKind kind, const std::string& templatePath) {
  if (kind == HandlerKind::kTemplate) {
    return ReadTemplate(w, templatePath, "The error handlers stay as they were.");
  }
  w.errorHandlers.kind = kind;
  return true;
}

bool ReadChosenTemplate(FrmTallowmere& w) {
  // There is nothing to read when a built-in kind is chosen or the error-handlers check is off, so
  // the run may go on.
  if (w.errorHandlers.kind != HandlerKind::kTemplate || w.Check(kErrorHandlers) == 0) return true;
  return ReadTemplate(w, w.errorHandlers.templatePath,
                      "Nothing was run: fix the template, or choose other error handlers in the "
                      "Options menu.");
}

}  // namespace tallowmere
