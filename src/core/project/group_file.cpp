/*
 * Reads a project group's text line by line and keeps the entry of each key=entry line whose key,
 * trimmed of blanks and tabs and upper-cased, is STARTUPPROJECT or PROJECT. It also tells whether
 * a path ends in .VBG in any case. Lines without "=" and entries left empty after trimming are
 * skipped.
 */
#include "core/project/group_file.h"

#include <array>

#include "core/base/code_page.h"
#include "core/project/line_source.h"

namespace tallowmere {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool EndsWithUpper(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         UpperCase(text.substr(text.size() - ending.size())) == ending;
}

}  // namespace

std::vector<std::string> GroupEntries(std::string_view text) {
  constexpr std::array<std::string_view, 2> kKeys = {"STARTUPPROJECT", "PROJECT"};
  std::vector<std::string> entries;
  LineSource lines(text);
  while (!lines.AtEnd()) {
    const std::string_view line = lines.ReadLine();
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // The line is split at its first "=", so an entry may itself hold "=".
    const std::string key = UpperCase(Trimmed(line.substr(0, equals)));
    const std::string_view entry = Trimmed(line.substr(equals + 1));
    for (std::string_view known : kKeys) {
      if (key == known && !entry.empty()) entries.emplace_back(entry);
    }
  }
  return entries;
}

bool IsGroupFileName(std::string_view path) { return EndsWithUpper(path, ".VBG"); }

}  // namespace tallowmere
