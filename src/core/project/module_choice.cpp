#include "core/project/module_choice.h"

#include <algorithm>
#include <string_view>

#include "core/base/code_page.h"
#include "core/base/display_text.h"

namespace tallowmere {
namespace {

std::string Listed(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& row : rows) text += "\n  " + DisplayText(row);
  return text;
}

// "frmMain.frm" -> "frmMain": the name VB shows the module by.
std::string_view Stem(std::string_view file) {
  const std::size_t dot = file.find_last_of('.');
  return dot == std::string_view::npos ? file : file.substr(0, dot);
}

// The rows whose name, cut to its part that name chooses, equals it in any case.
std::vector<std::size_t> RowsNamed(const std::vector<std::string>& rows, const std::string& name,
                                   bool stem) {
  const std::string wanted = UpperCase(name);
  std::vector<std::size_t> matches;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string_view row = stem ? Stem(rows[i]) : std::string_view(rows[i]);
    if (UpperCase(row) == wanted) matches.push_back(i);
  }
  return matches;
}

}  // namespace

ModuleChoice ChooseModule(const std::vector<std::string>& rows, const std::string& name) {
  auto exact = std::find(rows.begin(), rows.end(), name);
  // Two rows may differ in case only; the exact spelling picks one of them.
  if (exact != rows.end()) return {static_cast<int>(exact - rows.begin()), ""};
  std::vector<std::size_t> found = RowsNamed(rows, name, false);
  if (found.empty()) found = RowsNamed(rows, name, true);
  if (found.size() == 1) return {static_cast<int>(found.front()), ""};
  std::vector<std::string> matches;
  for (std::size_t i : found) matches.push_back(rows[i]);
  const std::string shown = DisplayText(name);
  if (matches.empty()) {
    return {-1, rows.empty() ? "the project has no module " + shown + "; it lists none"
                             : "the project has no module " + shown + "; its modules are:" +
                                   Listed(rows)};
  }
  return {-1, shown + " matches more than one module:" + Listed(matches)};
}

}  // namespace tallowmere
