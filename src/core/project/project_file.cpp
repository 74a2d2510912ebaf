/*
 * Reads a VB project file's text line by line through LineSource and picks out the lines that name
 * files: module entries through EntryStart, resource files through ResourceSpan, and the Startup=
 * line. ForEachModuleEntry runs ModuleOfLine on each line and reports progress after it, and
 * ReadModuleList collects those rows into one sorted ModuleList. BareEntries rewrites the named
 * file spans in place and copies every byte between them unchanged. Each function makes its own
 * pass over the text and keeps no state between calls.
 */
#include "core/project/project_file.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/case_fold.h"
#include "core/project/line_source.h"

namespace tallowmere {
namespace {

bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

// Where the module a line names starts in the line, or nothing when the
// line names none.
std::optional<std::size_t> EntryStart(std::string_view line) {
  static constexpr std::array<std::string_view, 5> kAfterEquals = {
      "Form=", "PropertyPage=", "Designer=", "UserControl=", "UserDocument="};
  for (auto key : kAfterEquals) {
    // Each key ends in '=', so this is the key's length: "Form=frmMain.frm" gives 5.
    if (StartsWith(line, key)) return line.find('=') + 1;
  }
  if (StartsWith(line, "Module=") || StartsWith(line, "Class=")) {
    // Without "; " the row is the line less its first character, as the
    // original's arithmetic gives it.
    auto q = line.find("; ");
    // "Module=Tools; ..\Shared\Tools.bas" has "; " at 12, so position is 13 and the entry starts
    // at 14, behind the blank.
    std::size_t position = q == std::string_view::npos ? 0 : q + 1;
    return position + 1;
  }
  return std::nullopt;
}

// Where the resource file a line names starts and ends in the line
// (ResFile32="Res\App.res", the quotes left out), or nothing.
std::optional<std::pair<std::size_t, std::size_t>> ResourceSpan(std::string_view line) {
  constexpr std::string_view kResFile = "ResFile32=";
  if (!StartsWith(line, kResFile)) return std::nullopt;
  std::size_t start = kResFile.size();
  std::size_t end = line.size();
  // A name without its closing quote runs to the line's end.
  if (start < end && line[start] == '"') {
    ++start;
    const auto quote = line.find('"', start);
    if (quote != std::string_view::npos) end = quote;
  }
  // "ResFile32=" and "ResFile32=\"\"" name no file.
  if (start >= end) return std::nullopt;
  return std::make_pair(start, end);
}

// The span of the file name the line names: a module entry's value, or a
// resource file's name.
std::optional<std::pair<std::size_t, std::size_t>> NamedFileSpan(std::string_view line) {
  // A module entry runs to the line's end, quotes and all; only resource names lose their quotes.
  if (const auto start = EntryStart(line)) return std::make_pair(*start, line.size());
  return ResourceSpan(line);
}

// Blanks, tabs and quotes go from both ends: "\"Sub Main\" " gives Sub Main, and text made only of
// them gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\"");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\"");
  return text.substr(first, last + 1 - first);
}

bool SameLetters(std::string_view a, std::string_view b) {
  // With equal sizes, FindFolded must place b at a's first byte.
  return a.size() == b.size() && FindFolded(a, b) == 0;
}

}  // namespace

Startup StartupOf(std::string_view text) {
  constexpr std::string_view kStartup = "Startup=";
  LineSource lines(text);
  while (!lines.AtEnd()) {
    const std::string_view line = lines.ReadLine();
    // Any letter case counts as the key, and the first such line decides; later Startup= lines are
    // never read.
    if (line.size() < kStartup.size() || !SameLetters(line.substr(0, kStartup.size()), kStartup)) {
      continue;
    }
    const bool subMain = SameLetters(Trimmed(line.substr(kStartup.size())), "Sub Main");
    return subMain ? Startup::kSubMain : Startup::kOther;
  }
  return Startup::kNotSaid;
}

std::vector<std::string> ResourceEntries(std::string_view text) {
  std::vector<std::string> entries;
  LineSource lines(text);
  while (!lines.AtEnd()) {
    const std::string_view line = lines.ReadLine();
    if (const auto span = ResourceSpan(line)) {
      entries.emplace_back(line.substr(span->first, span->second - span->first));
    }
  }
  return entries;
}

bool ModuleOfLine(std::string_view line, std::string& row) {
  const auto start = EntryStart(line);
  // When the line names nothing, row keeps its earlier text.
  if (start) row = std::string(line.substr(*start));
  return start.has_value();
}

void ForEachModuleEntry(std::string_view text,
                        const std::function<void(const std::string& row)>& entry,
                        const std::function<void(std::int64_t done)>& afterLine) {
  LineSource lines(text);
  // One string serves every line, so entry must copy the row if it keeps it.
  std::string row;
  while (!lines.AtEnd()) {
    std::string_view line = lines.ReadLine();
    if (ModuleOfLine(line, row)) entry(row);
    // Called for non-entry lines as well, after entry has run for the line.
    afterLine(lines.Done());
  }
}

ModuleList ReadModuleList(std::string_view text) {
  std::vector<std::string> rows;
  ForEachModuleEntry(
      text, [&](const std::string& row) { rows.push_back(row); }, [](std::int64_t) {});
  ModuleList modules;
  try {
    // AddItems keeps the rows that fit before it throws the overflow, so the list returned holds
    // those.
    modules.AddItems(std::move(rows));
  } catch (...) {
    // A list that overflows keeps the rows it took, as the module list does.
  }
  return modules;
}

std::string BareEntries(std::string_view projectText,
                        const std::map<std::string, std::string>& renamed) {
  std::string out;
  out.reserve(projectText.size());
  LineSource lines(projectText);
  // The lines are views into projectText, so a span's offset in the text is its pointer's distance
  // from projectText's start.
  std::size_t copied = 0;  // projectText before this is in out
  while (!lines.AtEnd()) {
    const std::string_view line = lines.ReadLine();
    const auto span = NamedFileSpan(line);
    if (!span) continue;
    const std::string_view entry = line.substr(span->first, span->second - span->first);
    std::string_view bare = entry;
    // A renamed entry is looked up by its exact text; otherwise "..\Shared\Tools.bas" is cut to
    // "Tools.bas", and a name with no slash is left as it is.
    if (const auto other = renamed.find(std::string(entry)); other != renamed.end()) {
      bare = other->second;
    } else if (const auto slash = entry.find_last_of("\\/"); slash != std::string_view::npos) {
      bare = entry.substr(slash + 1);
    } else {
      continue;
    }
    const auto entryAt = static_cast<std::size_t>(entry.data() - projectText.data());
    out.append(projectText.substr(copied, entryAt - copied));
    out.append(bare);
    copied = entryAt + entry.size();
  }
  // The bytes after the last changed name, line ends included, are copied unchanged.
  out.append(projectText.substr(copied));
  return out;
}

}  // namespace tallowmere
