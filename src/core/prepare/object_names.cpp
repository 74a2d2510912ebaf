#include "core/prepare/object_names.h"

#include <array>

#include "core/base/code_page.h"
#include "core/prepare/get_word_at.h"
#include "core/stage_api/stage_events.h"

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

// Whether upperText (already upper-cased) contains part in any letter case.
bool ContainsUpper(std::string_view upperText, std::string_view part) {
  if (part.size() > upperText.size()) return false;
  const std::size_t last = upperText.size() - part.size();
  for (std::size_t at = 0; at <= last; ++at) {
    std::size_t i = 0;
    while (i < part.size() && upperText[at + i] == static_cast<char>(UpperCase1252(
                                                       static_cast<unsigned char>(part[i])))) {
      ++i;
    }
    if (i == part.size()) return true;
  }
  return false;
}

}  // namespace

void CheckObject(RowTable& objects, std::string& line, StageEvents& events) {
  Attempt(events, "CheckObject", [&] {
    if (Contains(line, "Begin VB.MDIForm ")) {
      objects.Append("MDIForm");
      return;
    }
    if (!Contains(line, "Begin ") && !Contains(line, "Public WithEvents ") &&
        !Contains(line, "Private WithEvents ")) {
      return;
    }
    if (!line.empty() && line.back() == ' ') line.pop_back();
    auto blank = line.find_last_of(' ');
    if (blank == std::string::npos) return;
    AppendUnlessPresent(objects, line.substr(blank + 1));
  });
}

void AddWithEventsObject(RowTable& objects, std::string_view line) {
  static constexpr std::array<std::string_view, 3> kDeclarations = {
      "Private WithEvents ", "Public WithEvents ", "Dim WithEvents "};
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return;
  const std::string_view rest = line.substr(start);
  for (std::string_view declaration : kDeclarations) {
    if (!rest.starts_with(declaration)) continue;
    const auto position = static_cast<std::int32_t>(start + declaration.size() + 1);
    AppendUnlessPresent(objects, GetWordAt(line, position));
    return;
  }
}

bool IsEvent(std::span<const std::string> objects, const std::string& name) {
  if (objects.empty()) return false;
  const std::string upperName = UpperCase(name);
  for (const auto& entry : objects) {
    if (ContainsUpper(upperName, entry)) return true;
  }
  return false;
}

}  // namespace tallowmere
