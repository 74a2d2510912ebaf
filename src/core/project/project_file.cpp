#include "core/project/project_file.h"

#include <array>
#include <string_view>

#include "core/project/line_source.h"

namespace tallowmere {
namespace {

bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool ModuleOfLine(std::string_view line, std::string& row) {
  static constexpr std::array<std::string_view, 4> kAfterEquals = {
      "Form=", "PropertyPage=", "Designer=", "UserControl="};
  for (auto key : kAfterEquals) {
    if (StartsWith(line, key)) {
      row = std::string(line.substr(line.find('=') + 1));
      return true;
    }
  }
  if (StartsWith(line, "Module=") || StartsWith(line, "Class=")) {
    // Without "; " the row is the line less its first character, as the
    // original's arithmetic gives it.
    auto q = line.find("; ");
    std::size_t position = q == std::string_view::npos ? 0 : q + 1;
    row = std::string(line.substr(position + 1));
    return true;
  }
  return false;
}

void ForEachModuleEntry(std::string_view text,
                        const std::function<void(const std::string& row)>& entry,
                        const std::function<void(std::int64_t done)>& afterLine) {
  LineSource lines(text);
  std::string row;
  while (!lines.AtEnd()) {
    std::string_view line = lines.ReadLine();
    if (ModuleOfLine(line, row)) entry(row);
    afterLine(lines.Done());
  }
}

ModuleList ReadModuleList(std::string_view text) {
  ModuleList modules;
  try {
    ForEachModuleEntry(
        text, [&](const std::string& row) { modules.AddItem(row); }, [](std::int64_t) {});
  } catch (...) {
    // A list that overflows keeps the rows it took, as the module list does.
  }
  return modules;
}

}  // namespace tallowmere
