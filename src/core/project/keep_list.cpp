/*
 * Parses a keep file into two sets of folded text, plain names and Module.Name pairs, and answers
 * lookups against them. Parse strips a byte order mark, drops everything from "#" on, and trims
 * blanks and tabs. It then rejects the first line that holds an inner blank or tab, a leading or
 * trailing dot, or more than one dot, naming it by the count of lines read. Holds folds the name
 * and the module's file stem the same way, so a lookup matches in any letter case.
 */
#include "core/project/keep_list.h"

#include "core/base/byte_order_mark.h"
#include "core/base/case_fold.h"
#include "core/project/line_source.h"

namespace tallowmere {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string Folded(std::string_view text) {
  std::string folded;
  FoldInto(text, folded);
  return folded;
}

// "modTax.bas" -> "modTax": the module as the list names it.
std::string_view ModuleStem(std::string_view fileName) {
  const auto slash = fileName.find_last_of("\\/");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  // Without a dot, rfind gives npos and substr keeps the whole name.
  return fileName.substr(0, fileName.rfind('.'));
}

}  // namespace

std::optional<KeepList> KeepList::Parse(std::string_view text, std::string& error) {
  KeepList list;
  LineSource lines(WithoutByteOrderMark(text));
  while (!lines.AtEnd()) {
    std::string_view line = lines.ReadLine();
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto dot = line.find('.');
    // Example: "modTax.Rate" is qualified and "Rate" plain, while ".Rate", "modTax." and "a.b.c"
    // are rejected.
    const bool plain = line.find_first_of(" \t") == std::string_view::npos &&
                       (dot == std::string_view::npos ||
                        (dot > 0 && dot + 1 < line.size() && line.find('.', dot + 1) == line.npos));
    if (!plain) {
      error = "line " + std::to_string(lines.LinesRead()) + ": \"" + std::string(line) +
              "\" is not a name (Name or Module.Name, one a line)";
      return std::nullopt;
    }
    (dot == std::string_view::npos ? list.names_ : list.qualified_).insert(Folded(line));
  }
  return list;
}

bool KeepList::Holds(std::string_view moduleFile, std::string_view name) const {
  if (Empty()) return false;
  const std::string folded = Folded(name);
  if (names_.count(folded) != 0) return true;
  return qualified_.count(Folded(ModuleStem(moduleFile)) + "." + folded) != 0;
}

}  // namespace tallowmere
