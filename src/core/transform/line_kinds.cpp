/*
 * Classifies one VB line, already stripped of its leading blanks, by exact-case prefix tests
 * against fixed word tables, so the formatter can choose its indent. The private helpers peel an
 * optional scope, Static, Public or Private off the front before the real test. Every public test
 * stands alone and keeps no state, so they can be called in any order.
 */
#include "core/transform/line_kinds.h"

namespace tallowmere {
namespace {

// Each entry ends with a blank, so a match also proves the word ends there: "Privateer" is no
// scope.
constexpr std::array<std::string_view, 3> kScopes = {"Public ", "Private ", "Friend "};
constexpr std::array<std::string_view, 3> kProcedureKinds = {"Sub ", "Function ", "Property "};
constexpr std::array<std::string_view, 3> kProcedureEnds = {"End Sub", "End Function",
                                                            "End Property"};
constexpr std::array<std::string_view, 6> kBlockOpeners = {
    "Select Case", "Open ", "Do ", "For ", "While ", "With ",
};
constexpr std::array<std::string_view, 7> kBlockClosers = {
    "End If", "End Select", "Loop", "Next", "Close", "End With", "Wend",
};
// Words that stand alone as statements or block words, never as labels.
constexpr std::array<std::string_view, 9> kStatementWords = {
    "Else", "Do", "Loop", "Next", "Wend", "End", "Return", "Stop", "Resume",
};

std::string_view WithoutWord(std::string_view line, std::string_view word) {
  return line.starts_with(word) ? line.substr(word.size()) : line;
}

std::string_view WithoutScope(std::string_view line) {
  for (std::string_view scope : kScopes) {
    if (line.starts_with(scope)) return line.substr(scope.size());
  }
  return line;
}

// A Type or an Enum is Public or Private, never Friend.
bool OpensNamedBlock(std::string_view line, std::string_view word) {
  // Public and then Private are peeled, so "Public Type Point" leaves "Type Point". The word must
  // be followed by a blank, so a bare "Type" or "TypeName x" opens nothing.
  const std::string_view rest = WithoutWord(WithoutWord(line, "Public "), "Private ");
  return rest.size() > word.size() && rest.starts_with(word) && rest[word.size()] == ' ';
}

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

bool BeginsWithWord(std::string_view line, std::string_view word) {
  return line.starts_with(word) && (line.size() == word.size() || line[word.size()] == ' ');
}

bool IsProcedureHeader(std::string_view line) {
  return BeginsWithAny(WithoutWord(WithoutScope(line), "Static "), kProcedureKinds);
}

bool IsProcedureEnd(std::string_view line) { return BeginsWithAny(line, kProcedureEnds); }

bool IsTypeOpener(std::string_view line) { return OpensNamedBlock(line, "Type"); }

bool IsEnumOpener(std::string_view line) { return OpensNamedBlock(line, "Enum"); }

bool IsBlockOpener(std::string_view line) {
  // The openers carry a trailing blank, so only an exact "Do" covers a loop with no condition.
  return BeginsWithAny(line, kBlockOpeners) || line == "Do";
}

bool IsBlockCloser(std::string_view line) {
  // This checks for a whole word, not a prefix, so "Nextval = 1" or "Looped = True" closes
  // nothing.
  for (std::string_view word : kBlockClosers) {
    if (BeginsWithWord(line, word)) return true;
  }
  return false;
}

bool IsThenLine(std::string_view line) {
  if (line.ends_with(" Then")) return true;
  constexpr std::string_view kThen = " Then ";
  // Only the first " Then " counts: "If a Then ' note" opens a block, and "If a Then b = 1" does
  // not.
  const auto then = line.find(kThen);
  if (then == std::string_view::npos) return false;
  const auto next = line.find_first_not_of(' ', then + kThen.size());
  return next != std::string_view::npos && line[next] == '\'';
}

bool IsLineLabel(std::string_view line) {
  if (line.empty() || !IsNameStart(line.front())) return false;
  std::size_t end = 1;
  while (end < line.size() && IsNameChar(line[end])) ++end;
  // The name must run straight into the colon, so "Retry :" is no label.
  if (end >= line.size() || line[end] != ':') return false;
  for (std::string_view word : kStatementWords) {
    if (line.substr(0, end) == word) return false;
  }
  const auto next = line.find_first_not_of(' ', end + 1);
  // Anything but a comment after the colon, as in "x: y = 1", makes it a statement line rather
  // than a lone label.
  return next == std::string_view::npos || line[next] == '\'';
}

}  // namespace tallowmere
