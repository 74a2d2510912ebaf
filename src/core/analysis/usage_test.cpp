#include "core/analysis/usage_test.h"

#include "core/base/case_fold.h"
#include "core/base/code_page.h"
#include "core/prepare/literal_scan.h"

namespace tallowmere {
namespace {

std::string_view WithoutLeadingBlanks(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (UpperCase1252(static_cast<unsigned char>(text[i])) !=
        UpperCase1252(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

bool IsWord(char c) { return IsWordChar(static_cast<unsigned char>(c)); }

// A label line such as "Calc_Error:" or "Calc_Error:   ' handler".
bool IsErrorLabel(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsWord(text[end])) ++end;
  if (!text.substr(0, end).ends_with("_Error")) return false;
  if (end >= text.size() || text[end] != ':') return false;
  const std::string_view rest = WithoutLeadingBlanks(text.substr(end + 1));
  return rest.empty() || rest.front() == '\'';
}

// Any character that cannot stand inside an identifier ends a word: a type
// suffix (ba$), a colon between statements, a tab, an operator written
// without blanks (n+1, -x). An underscore before and "(" after count too,
// as they always have: the name may be the tail of a longer one called with
// arguments (Form_Load(1) holds Load), and counting a use too many only
// keeps a declaration.
bool IsUseAround(char before, char after) {
  if (!IsWord(before) && !IsWord(after)) return true;
  return before == '_' && after == '(';
}

// Looks at every occurrence of the name with the line padded by a blank on
// each side: the line's start and end stand as blanks.
// The name is found in any letter case, as VB finds it; the keyword ReDim
// only as the editor writes it.
// find(at) gives the next occurrence from at on.
template <class Find>
bool StandsAsUse(std::string_view line, std::size_t nameSize, std::size_t first, Find&& find) {
  constexpr std::string_view kReDim = "ReDim ";
  for (auto at = first; at != std::string_view::npos; at = find(at + 1)) {
    const char before = at == 0 ? ' ' : line[at - 1];
    const std::size_t next = at + nameSize;
    const char after = next == line.size() ? ' ' : line[next];
    if (IsUseAround(before, after)) return true;
    if (at >= kReDim.size() && line.substr(at - kReDim.size(), kReDim.size()) == kReDim) {
      return true;
    }
  }
  return false;
}

// Where the line's comment begins: its first apostrophe outside string
// literals. An apostrophe inside one ("Don't forget: " & mUser) is text, and
// taken for a comment it hid the names after it, so a declaration still in
// use was judged unused and removed.
std::size_t CommentStart(std::string_view line) {
  const auto apostrophe = line.find('\'');
  if (apostrophe == std::string_view::npos || line.find('"') > apostrophe) return apostrophe;
  return FindOutsideStrings(line, "'");
}

}  // namespace

bool IsErrorHandlerLine(std::string_view line) {
  const std::string_view text = WithoutLeadingBlanks(line);
  return StartsWithIgnoringCase(text, "On Error GoTo ") || IsErrorLabel(text);
}

bool IsVarTrue(std::string_view line, std::string_view name) {
  if (name.empty()) return false;
  const auto at = FindFolded(line, name);
  if (at == std::string_view::npos) return false;
  if (IsErrorHandlerLine(line)) return false;
  const auto comment = CommentStart(line);
  if (comment != std::string_view::npos && comment < at) return false;
  // A line that is the name alone is an occurrence with a padding blank on
  // each side, so it is a whole word too.
  return StandsAsUse(line, name.size(), at,
                     [&](std::size_t from) { return FindFolded(line, name, from); });
}

// Folding maps byte to byte, so a place in the fold is the same place in
// the line.
bool IsVarTrueFolded(std::string_view line, std::string_view foldedLine,
                     std::string_view foldedName) {
  if (foldedName.empty()) return false;
  const auto at = foldedLine.find(foldedName);
  if (at == std::string_view::npos) return false;
  if (IsErrorHandlerLine(line)) return false;
  const auto comment = CommentStart(line);
  if (comment != std::string_view::npos && comment < at) return false;
  return StandsAsUse(line, foldedName.size(), at,
                     [&](std::size_t from) { return foldedLine.find(foldedName, from); });
}

}  // namespace tallowmere
