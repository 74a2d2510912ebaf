/*
 * Turns the template file at a path into a parsed HandlerTemplate, or into one display-ready
 * message. A read failure or a parse problem each becomes text naming the file.
 */
#include "core/run/handler_template_file.h"

#include "core/base/display_text.h"
#include "core/files/file_failure.h"
#include "core/files/file_system.h"

namespace tallowmere {

std::variant<HandlerTemplate, std::string> ReadHandlerTemplate(const std::string& path) {
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const FileFailure& failure) {
    return "cannot read the handler template " + DisplayText(path) + ": " + failure.Cause();
  } catch (const Failure& failure) {
    return "cannot read the handler template " + DisplayText(path) + ": " + failure.Description();
  }
  auto parsed = ParseHandlerTemplate(text);
  // A parse problem is worded with the shown path by TemplateProblemMessage.
  if (auto* problem = std::get_if<TemplateProblem>(&parsed)) {
    return TemplateProblemMessage(DisplayText(path), *problem);
  }
  // The parsed template is moved out of the variant rather than copied.
  return std::get<HandlerTemplate>(std::move(parsed));
}

}  // namespace tallowmere
