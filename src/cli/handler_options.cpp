/*
 * Adds the handler flags to the command line and turns what they hold into a HandlerChoice. When a
 * template file is given, it is read and checked here, and the choice keeps its path and its
 * parsed content; otherwise the built-in kind is taken by its name.
 */
#include "cli/handler_options.h"

#include <CLI/CLI.hpp>
#include <variant>

#include "core/run/handler_template_file.h"

namespace tallowmere {

void AddHandlerOptions(CLI::App& app, HandlerOptions& o) {
  CLI::Option* builtIn =
      app.add_option("--handlers", o.builtIn,
                     "the error handler to insert: box (a message box, the default), reraise "
                     "(raise the error again to the caller) or reraise-in-classes (reraise in "
                     "classes and user controls, box elsewhere)")
          ->option_text("KIND")
          ->check(CLI::IsMember({"box", "reraise", "reraise-in-classes"}));
  app.add_option("--handler-template", o.templateFile,
                 "insert the error handler written in FILE (placeholders {name}, {module}, "
                 "{kind}, {code}, {crlf})")
      ->option_text("FILE")
      ->excludes(builtIn);
}

std::optional<HandlerChoice> ChooseHandlers(const HandlerOptions& o, std::FILE* err) {
  HandlerChoice choice;
  if (o.templateFile.empty()) {
    // If HandlerKindNamed gives nothing for the name, the box handler is used.
    choice.kind = HandlerKindNamed(o.builtIn).value_or(HandlerKind::kBox);
    return choice;
  }
  auto read = ReadHandlerTemplate(o.templateFile);
  if (const auto* message = std::get_if<std::string>(&read)) {
    std::fprintf(err, "tallowmere-cli: %s\n", message->c_str());
    return std::nullopt;
  }
  choice.kind = HandlerKind::kTemplate;
  choice.templatePath = o.templateFile;
  choice.fromFile = std::get<HandlerTemplate>(std::move(read));
  return choice;
}

}  // namespace tallowmere
