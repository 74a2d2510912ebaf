#include "core/transform/error_handler.h"

#include <vector>

#include "core/base/case_fold.h"
#include "core/base/code_page.h"
#include "core/base/member_attribute.h"
#include "core/base/row_table.h"

namespace tallowmere {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The line up to its first apostrophe that is not inside a string literal.
std::string_view CodePart(std::string_view line) {
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      inString = !inString;
    } else if (line[i] == '\'' && !inString) {
      return line.substr(0, i);
    }
  }
  return line;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// needle is in lower case; only ASCII letters are folded.
bool ContainsAnyCase(std::string_view row, std::string_view needle) {
  if (row.size() < needle.size()) return false;
  const std::size_t last = row.size() - needle.size();
  for (std::size_t at = 0; at <= last; ++at) {
    std::size_t k = 0;
    while (k < needle.size() && AsciiLower(row[at + k]) == needle[k]) ++k;
    if (k == needle.size()) return true;
  }
  return false;
}

bool IsWord(char c) { return IsWordChar(static_cast<unsigned char>(c)); }

// Whether the code holds Err or Erl as a word, in any letter case, outside
// its string literals.
bool NamesErrorObject(std::string_view code) {
  bool inString = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '"') {
      inString = !inString;
      continue;
    }
    if (inString || code.size() - i < 3 || (i > 0 && IsWord(code[i - 1]))) continue;
    if (FoldCase(code[i]) != 'E' || FoldCase(code[i + 1]) != 'R') continue;
    const char last = FoldCase(code[i + 2]);
    if ((last == 'R' || last == 'L') && (i + 3 == code.size() || !IsWord(code[i + 3]))) {
      return true;
    }
  }
  return false;
}

// The row the on-error line goes in front of: the first after the header
// that is not a member attribute line, which must stay under the header.
std::size_t FirstStatementRow(std::span<const std::string_view> rows) {
  std::size_t row = 1;
  while (row < rows.size() && IsMemberAttribute(rows[row])) ++row;
  return row;
}

// The stem of the label and the name in the message: a label is a plain
// word, and a type suffix (PadName$) or the brackets of a name that is a
// keyword ([Select]) made the on-error line and the label code that VB
// refuses.
std::string_view LabelStem(std::string_view name) {
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
    name = name.substr(1, name.size() - 2);
  }
  constexpr std::string_view kTypeSuffixes = "!%&#@$";
  if (name.size() > 1 && kTypeSuffixes.find(name.back()) != std::string_view::npos) {
    name.remove_suffix(1);
  }
  return name;
}

void AppendRows(std::span<const std::string_view> rows, std::string& out) {
  for (std::size_t j = 0; j < rows.size(); ++j) {
    if (j > 0) out.append(kLineBreak);
    out.append(rows[j]);
  }
}

}  // namespace

std::string_view ProcedureKind(std::string_view header) {
  const std::string_view code = CodePart(header);
  std::size_t start = 0;
  while (start < code.size()) {
    std::size_t end = code.find(' ', start);
    if (end == std::string_view::npos) end = code.size();
    const std::string_view word = code.substr(start, end - start);
    for (std::string_view kind : {"Sub", "Function", "Property"}) {
      if (word == kind) return kind;
    }
    start = end + 1;
  }
  return {};
}

// "On Local Error" is an older spelling of "On Error", with the same meaning.
bool HasErrorHandling(std::span<const std::string_view> rows) {
  for (std::string_view row : rows) {
    if (ContainsAnyCase(row, "on error ") || ContainsAnyCase(row, "on local error ")) return true;
  }
  return false;
}

bool UsesErrorObject(std::span<const std::string_view> rows) {
  for (std::string_view row : rows) {
    if (NamesErrorObject(CodePart(row))) return true;
  }
  return false;
}

HandlerOutcome AddErrorHandler(std::span<const std::string_view> rows, std::string_view name,
                               std::string_view fileName, std::string& out,
                               const HandlerTemplate& handler, LineMap* map, int first) {
  const std::size_t n = rows.size();
  const std::size_t onErrorRow = FirstStatementRow(rows);
  const auto row = [&](std::size_t j) {
    if (map != nullptr) map->push_back({first + static_cast<int>(j), first + static_cast<int>(j)});
  };
  HandlerOutcome outcome = HandlerOutcome::kAdded;
  if (HasErrorHandling(rows)) {
    outcome = HandlerOutcome::kOwnHandling;
  } else if (onErrorRow >= n) {
    // Cut off right after its header (and its attribute lines): no row to
    // protect.
    outcome = HandlerOutcome::kNothingToProtect;
  } else if (UsesErrorObject(rows)) {
    outcome = HandlerOutcome::kForItsCallers;
  }
  if (outcome != HandlerOutcome::kAdded) {
    for (std::size_t j = 0; j < n; ++j) row(j);
    AppendRows(rows, out);
    return outcome;
  }
  const HandlerNames names{LabelStem(name), fileName, ProcedureKind(rows[0])};
  const auto piece = [&](const auto& lines) {
    const std::size_t start = out.size();
    AppendPiece(lines, names, out);
    if (map != nullptr) {
      map->resize(map->size() +
                  static_cast<std::size_t>(CountLines(std::string_view(out).substr(start))));
    }
  };
  for (std::size_t j = 0; j < n; ++j) {
    if (j == onErrorRow) piece(handler.onError);
    out.append(rows[j]);
    out.append(kLineBreak);
    row(j);
    if (j + 2 == n) piece(handler.handler);
  }
  out.resize(out.size() - kLineBreak.size());
  return outcome;
}

std::string AddErrorHandler(const RowTable& listProcedure, std::string_view name,
                            std::string_view fileName, const HandlerTemplate& handler) {
  const std::vector<std::string_view> rows(listProcedure.Rows().begin(),
                                           listProcedure.Rows().end());
  std::string out;
  AddErrorHandler(rows, name, fileName, out, handler);
  return out;
}

}  // namespace tallowmere
