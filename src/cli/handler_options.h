#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "core/project_run/handler_choice.h"

namespace CLI {
class App;
}  // namespace CLI

namespace tallowmere {

// The handler the error-handler stage inserts: a built-in by its name, or
// the team's template from a file.
struct HandlerOptions {
  std::string builtIn = "box";
  std::string templateFile;
};

void AddHandlerOptions(CLI::App& app, HandlerOptions& options);

// The choice the options make, with the template read and checked; nothing
// (after saying why on err) when the template cannot be read or is
// malformed, which the run must refuse before it writes anything.
std::optional<HandlerChoice> ChooseHandlers(const HandlerOptions& options, std::FILE* err);

}  // namespace tallowmere
