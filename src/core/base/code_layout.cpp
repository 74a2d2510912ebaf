/*
 * Maps each layout to its stored name and back; parsing compares exactly against each layout's
 * name, so unknown or differently cased text gives nullopt.
 */
#include "core/base/code_layout.h"

namespace tallowmere {

std::string_view CodeLayoutName(CodeLayout layout) {
  return layout == CodeLayout::kStructured ? "structured" : "classic";
}

std::optional<CodeLayout> ParseCodeLayout(std::string_view name) {
  for (CodeLayout layout : {CodeLayout::kClassic, CodeLayout::kStructured}) {
    if (name == CodeLayoutName(layout)) return layout;
  }
  return std::nullopt;
}

}  // namespace tallowmere
