#include "core/prepare/object_names.h"

#include "core/run/code_page.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

void AppendUnlessPresent(RowTable& table, const std::string& name) {
  for (const auto& entry : table.Rows()) {
    if (entry == name) return;
  }
  table.Append(name);
}

}  // namespace

void CheckObject(FrmTallowmere& w, std::string& line) {
  w.Guard("CheckObject", [&] {
    if (Contains(line, "Begin VB.MDIForm ")) {
      w.ListObjects.Append("MDIForm");
      return;
    }
    if (!Contains(line, "Begin ") && !Contains(line, "Public WithEvents ") &&
        !Contains(line, "Private WithEvents ")) {
      return;
    }
    if (!line.empty() && line.back() == ' ') line.pop_back();
    auto blank = line.find_last_of(' ');
    if (blank == std::string::npos) return;
    AppendUnlessPresent(w.ListObjects, line.substr(blank + 1));
  });
}

bool IsEvent(FrmTallowmere& w, const std::string& name) {
  bool result = false;
  w.Guard("IsEvent", [&] {
    if (w.ListObjects.Count() == 0) return;
    const std::string upperName = UpperCase(name);
    for (const auto& entry : w.ListObjects.Rows()) {
      if (upperName.find(UpperCase(entry)) != std::string::npos) {
        result = true;
        return;
      }
    }
  });
  return result;
}

}  // namespace tallowmere
