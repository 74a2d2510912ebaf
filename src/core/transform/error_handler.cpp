#include "core/transform/error_handler.h"

#include <vector>

#include "core/base/case_fold.h"
#include "core/base/code_page.h"
#include "core/base/member_attribute.h"
#include "core/base/row_table.h"
#include "core/base/vb_words.h"

namespace tallowmere {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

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

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// Whether the word before at (past blanks) is RaiseEvent: an event may be
// called Error, and raising it is no error.
bool AfterRaiseEvent(std::string_view code, std::size_t at) {
  constexpr std::string_view kRaiseEvent = "RAISEEVENT";
  while (at > 0 && IsBlankChar(code[at - 1])) --at;
  if (at < kRaiseEvent.size()) return false;
  const std::size_t start = at - kRaiseEvent.size();
  if (start > 0 && IsWord(code[start - 1])) return false;
  for (std::size_t k = 0; k < kRaiseEvent.size(); ++k) {
    if (FoldCase(code[start + k]) != kRaiseEvent[k]) return false;
  }
  return true;
}

// Whether the word is one through which a procedure reads or raises its
// caller's error: the Err object, Erl, and the Error function (Error$) and
// statement, but not a member called Error (sock.Error) nor an event.
bool IsErrorWord(std::string_view code, std::size_t start, std::string_view word) {
  std::string folded;
  FoldInto(word, folded);
  if (folded == "ERR" || folded == "ERL") return true;
  if (folded != "ERROR") return false;
  return !(start > 0 && code[start - 1] == '.') && !AfterRaiseEvent(code, start);
}

// Whether the code uses one of those words, in any letter case, outside its
// string literals.
bool NamesErrorObject(std::string_view code) {
  bool inString = false;
  std::size_t i = 0;
  while (i < code.size()) {
    if (code[i] == '"') inString = !inString;
    if (inString || !IsWord(code[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < code.size() && IsWord(code[i])) ++i;
    if (IsErrorWord(code, start, code.substr(start, i - start))) return true;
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

void AppendRows(std::span<const std::string_view> rows, std::string& out) {
  for (std::size_t j = 0; j < rows.size(); ++j) {
    if (j > 0) out.append(kLineBreak);
    out.append(rows[j]);
  }
}

}  // namespace

std::string_view ProcedureKind(std::string_view header) {
  const std::string_view code = CodeBeforeComment(header);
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
    if (NamesErrorObject(CodeBeforeComment(row))) return true;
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
  // A label is a plain word: a type suffix (PadName$) or the brackets of a
  // name that is a keyword ([Select]) made the on-error line and the label
  // code that VB refuses.
  const HandlerNames names{NameStem(name), fileName, ProcedureKind(rows[0])};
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
