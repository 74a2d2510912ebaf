#include "window/stored_handlers.h"

#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/form/frm_tallowmere.h"

namespace tallowmere {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The line that starts at `at`, without its line break; at moves past it.
std::string NextLine(const std::string& text, std::size_t& at) {
  if (at >= text.size()) return {};
  std::size_t end = text.find_first_of("\r\n", at);
  if (end == std::string::npos) end = text.size();
  std::string line = text.substr(at, end - at);
  at = text.compare(end, kLineBreak.size(), kLineBreak) == 0 ? end + 2 : end + 1;
  return line;
}

}  // namespace

std::string HandlersPath(const std::string& userDataPath) {
  const std::size_t separator = LastSeparator(userDataPath);
  const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  return userDataPath.substr(0, nameStart) + kHandlersFileName;
}

void GetHandlerChoice(FrmTallowmere& w) {
  w.Guard("GetHandlerChoice", [&] {
    const std::string path = HandlersPath(w.state.UserDataPath);
    if (!InspectPath(path).regular) return;
    const std::string text = ReadWholeFile(path);
    std::size_t at = 0;
    const std::string name = NextLine(text, at);
    w.errorHandlers.kind = HandlerKindNamed(name).value_or(HandlerKind::kBox);
    w.errorHandlers.templatePath = NextLine(text, at);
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
