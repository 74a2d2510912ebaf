#include "core/project/module_choice.h"

#include <algorithm>

#include "core/base/display_text.h"
#include "core/base/code_page.h"

namespace tallowmere {
namespace {

std::string Listed(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& row : rows) text += "\n  " + DisplayText(row);
  return text;
}

}  // namespace

ModuleChoice ChooseModule(const std::vector<std::string>& rows, const std::string& name) {
  auto exact = std::find(rows.begin(), rows.end(), name);
  // Two rows may differ in case only; the exact spelling picks one of them.
  if (exact != rows.end()) return {static_cast<int>(exact - rows.begin()), ""};
  const std::string wanted = UpperCase(name);
  std::vector<std::string> matches;
  int row = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (UpperCase(rows[i]) != wanted) continue;
    matches.push_back(rows[i]);
    row = static_cast<int>(i);
  }
  if (matches.size() == 1) return {row, ""};
  const std::string shown = DisplayText(name);
  if (matches.empty()) {
    return {-1, rows.empty() ? "the project has no module " + shown + "; it lists none"
                             : "the project has no module " + shown + "; its modules are:" +
                                   Listed(rows)};
  }
  return {-1, shown + " matches more than one module:" + Listed(matches)};
}

}  // namespace tallowmere
