#include "core/run/finding_context.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "core/base/display_text.h"
#include "core/files/file_system.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/line_source.h"
#include "core/run/open_project.h"

namespace tallowmere {
namespace {

// The numbered lines around line (1-based), that line marked with ">"; the
// project's Windows-1252 text shown as UTF-8.
std::string LinesAround(std::string_view text, int line) {
  std::string shown;
  LineSource lines(text);
  for (int number = 1; !lines.AtEnd() && number <= line + kContextLines; ++number) {
    const std::string_view current = lines.ReadLine();
    if (number < line - kContextLines) continue;
    std::string digits = std::to_string(number);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), ' ');
    shown += (number == line ? ">" : " ") + digits + "  " + DisplayText(current) + "\n";
  }
  return shown;
}

// Through the file layer, which refuses a pipe or a device instead of
// waiting on it, and reads a path of any letters on every system.
std::optional<std::string> ReadShown(FrmTallowmere& w, const std::string& path, bool original) {
  try {
    if (original) return ReadWholeFile(path);
    return *w.files.Read(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::string RowFate(const Finding& finding) {
  if (finding.NoHandler()) return "unchanged";
  if (finding.verdict != "unused") return "changed";
  return finding.removed ? "removed" : "marked";
}

std::string FindingsCount(int shown, int all) {
  const std::string findings = all == 1 ? "finding" : "findings";
  if (shown == all) return std::to_string(all) + " " + findings;
  return std::to_string(shown) + " of " + std::to_string(all) + " " + findings;
}

FindingContext ContextOf(FrmTallowmere& w, const std::string& module, int line, int workingLine) {
  const bool removed = workingLine <= 0;
  const int at = removed ? line : workingLine;
  const std::string path = removed ? UserFilePath(w, module) : w.WorkingPath(module);
  FindingContext context;
  context.place = DisplayText(path) + ", line " + std::to_string(at) +
                  (removed ? " (removed from the working copy)" : "");
  const std::optional<std::string> text = ReadShown(w, path, removed);
  if (!text) {
    context.lines = "The file cannot be read.";
    return context;
  }
  context.lines = LinesAround(*text, at);
  context.readable = true;
  context.markedLine = at - std::max(1, at - kContextLines);
  return context;
}

}  // namespace tallowmere
