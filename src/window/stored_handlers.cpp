#include "window/stored_handlers.h"

#include "core/base/byte_order_mark.h"
#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/line_source.h"

namespace tallowmere {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

std::string HandlersPath(const std::string& userDataPath) {
  return BesideFile(userDataPath, kHandlersFileName);
}

void GetHandlerChoice(FrmTallowmere& w) {
  w.Guard("GetHandlerChoice", [&] {
    const std::string path = HandlersPath(w.state.UserDataPath);
    if (!InspectPath(path).regular) return;
    const std::string text = ReadWholeFile(path);
    LineSource lines(WithoutByteOrderMark(text));
    const std::string_view name = lines.ReadLine();
    w.errorHandlers.kind = HandlerKindNamed(name).value_or(HandlerKind::kBox);
    w.errorHandlers.templatePath = std::string(lines.ReadLine());
  });
}

// Through the engine's file layer, as the options file: the same rules on
// either system, and a crash never leaves the file half written.
void SaveHandlerChoice(FrmTallowmere& w) {
  w.Guard("SaveHandlerChoice", [&] {
    const std::string path = HandlersPath(w.state.UserDataPath);
    // Someone who never chose leaves no file beside the options.
    const HandlerChoice& choice = w.errorHandlers;
    if (choice.kind == HandlerKind::kBox && choice.templatePath.empty() &&
        !InspectPath(path).exists) {
      return;
    }
    std::string text(HandlerKindName(w.errorHandlers.kind));
    text.append(kLineBreak).append(w.errorHandlers.templatePath).append(kLineBreak);
    ReplaceWholeFile(path, text);
  });
}

}  // namespace tallowmere
