#include "core/prepare/object_names.h"

#include <algorithm>
#include <array>

#include "core/base/code_page.h"
#include "core/stage_api/stage_events.h"

namespace tallowmere {
namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

void AppendUnlessPresent(RowTable& table, std::string_view name) {
  for (const auto& entry : table.Rows()) {
    if (entry == name) return;
  }
  table.Append(std::string(name));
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

// Takes the next word off the front of text. VB reads tabs and runs of blanks
// between the words of a declaration as one blank, and so must the search
// for a WithEvents variable: a name it misses leaves the variable's handlers
// to be judged as unused procedures.
std::string_view TakeWord(std::string_view& text) {
  constexpr std::string_view kSpace = " \t";
  text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
  const std::size_t end = std::min(text.find_first_of(kSpace), text.size());
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

}  // namespace

void CheckObject(RowTable& objects, std::string_view line, StageEvents& events) {
  Attempt(events, "CheckObject", [&] {
    if (Contains(line, "Begin VB.MDIForm ")) {
      objects.Append("MDIForm");
      return;
    }
    if (!Contains(line, "Begin ") && !Contains(line, "Public WithEvents ") &&
        !Contains(line, "Private WithEvents ")) {
      return;
    }
    // The name ends before one trailing blank, which the line keeps: VB
    // writes "Begin VB.Form frmMain " so.
    if (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    const auto blank = line.find_last_of(' ');
    if (blank == std::string_view::npos) return;
    AppendUnlessPresent(objects, line.substr(blank + 1));
  });
}

void AddWithEventsObject(RowTable& objects, std::string_view line) {
  static constexpr std::array<std::string_view, 3> kScopes = {"Private", "Public", "Dim"};
  if (std::ranges::find(kScopes, TakeWord(line)) == kScopes.end()) return;
  if (TakeWord(line) != "WithEvents") return;
  const std::string_view name = TakeWord(line);
  if (!name.empty()) AppendUnlessPresent(objects, std::string(name));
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
