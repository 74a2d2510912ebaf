#include "core/project/project_file.h"

#include <array>
#include <string_view>

#include "core/project/line_source.h"
#include "core/run/frm_tallowmere.h"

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

void GetModulesNames(FrmTallowmere& w, const std::string& projectPath) {
  w.Guard("GetModulesNames", [&] {
    w.EditModules().Clear();
    const std::int64_t total = w.files.Size(projectPath);
    w.ResetProgress();
    auto text = w.files.Read(projectPath);
    LineSource lines(*text);
    std::string row;
    while (!lines.AtEnd()) {
      std::string_view line = lines.ReadLine();
      if (ModuleOfLine(line, row)) w.EditModules().AddItem(row);
      w.DoEvents();
      w.SetProgressBar(total, lines.Done());
    }
    if (w.ListModules().Count() == 1) w.SelectRow(0);
    w.ResetProgress();
  });
}

}  // namespace tallowmere
