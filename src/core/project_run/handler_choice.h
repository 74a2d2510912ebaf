#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/base/handler_template.h"

namespace tallowmere {

// Which handler the error-handler stage gives a module's procedures.
enum class HandlerKind {
  kBox,               // a message box everywhere
  kReraise,           // raised again to the caller everywhere
  kReraiseInClasses,  // raised again in classes and user controls, a box elsewhere
  kTemplate,          // the team's own template everywhere
};

struct HandlerChoice {
  HandlerKind kind = HandlerKind::kBox;
  // The file the team's template was read from, kept while a built-in is
  // chosen so that choosing the template again starts from it.
  std::string templatePath;
  HandlerTemplate fromFile;  // the team's template, for kTemplate

  // The handler for the module of this file name.
  const HandlerTemplate& For(std::string_view fileName) const;
};

// The kinds by the names the command line and the stored options give them:
// "box", "reraise", "reraise-in-classes" and "template".
std::string_view HandlerKindName(HandlerKind kind);
std::optional<HandlerKind> HandlerKindNamed(std::string_view name);

}  // namespace tallowmere
