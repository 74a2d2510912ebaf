#include "core/project_run/handler_choice.h"

#include <array>

#include "core/base/builtin_handlers.h"
#include "core/base/code_page.h"

namespace tallowmere {
namespace {

constexpr std::array<std::string_view, 4> kNames = {"box", "reraise", "reraise-in-classes",
                                                    "template"};

// Classes and user controls serve a caller, which should see their errors;
// forms, standard modules and the rest are where the user acts.
bool ServesACaller(std::string_view fileName) {
  const std::string lower = LowerCase(fileName);
  return lower.ends_with(".cls") || lower.ends_with(".ctl");
}

}  // namespace

const HandlerTemplate& HandlerChoice::For(std::string_view fileName) const {
  switch (kind) {
    case HandlerKind::kBox: return BoxHandler();
    case HandlerKind::kReraise: return ReraiseHandler();
    case HandlerKind::kReraiseInClasses:
      return ServesACaller(fileName) ? ReraiseHandler() : BoxHandler();
    case HandlerKind::kTemplate: return fromFile;
  }
  return BoxHandler();
}

std::string_view HandlerKindName(HandlerKind kind) {
  return kNames.at(static_cast<std::size_t>(kind));
}

std::optional<HandlerKind> HandlerKindNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<HandlerKind>(i);
  }
  return std::nullopt;
}

}  // namespace tallowmere
