#include "core/analysis/usage_test.h"

#include <array>

#include "core/run/code_page.h"

namespace tallowmere {
namespace {

struct Neighbours {
  char before;
  char after;
};

// The pairs of characters around a name that make it a use, in the order
// they are tried. The last pair, a point before and "(" after, is a member
// call with arguments (obj.Total(1)): without it a Public method that other
// modules only call that way was judged unused there, then made Private or
// removed, and the callers no longer compiled.
constexpr std::array<Neighbours, 18> kNeighbours = {{
    {' ', ' '},
    {'(', '.'},
    {'.', ')'},
    {'(', ','},
    {'(', ')'},
    {'(', '('},
    {'(', ' '},
    {' ', ')'},
    {' ', '('},
    {' ', '.'},
    {' ', ','},
    {',', ' '},
    {'.', ' '},
    {'.', '.'},
    {',', '.'},
    {'.', ','},
    {'_', '('},
    {'.', '('},
}};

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

// A label line such as "Calc_Error:" or "Calc_Error:   ' handler".
bool IsErrorLabel(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsWordChar(static_cast<unsigned char>(text[end]))) ++end;
  if (!text.substr(0, end).ends_with("_Error")) return false;
  if (end >= text.size() || text[end] != ':') return false;
  const std::string_view rest = WithoutLeadingBlanks(text.substr(end + 1));
  return rest.empty() || rest.front() == '\'';
}

bool IsUsePair(char before, char after) {
  for (const Neighbours& pair : kNeighbours) {
    if (pair.before == before && pair.after == after) return true;
  }
  return false;
}

// Looks at every occurrence of the name with the line padded by a blank on
// each side, which is what searching the padded line for each pair finds.
bool StandsAsUse(std::string_view line, std::string_view name) {
  constexpr std::string_view kReDim = "ReDim ";
  for (auto at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
    const char before = at == 0 ? ' ' : line[at - 1];
    const std::size_t next = at + name.size();
    const char after = next == line.size() ? ' ' : line[next];
    if (IsUsePair(before, after)) return true;
    if (at >= kReDim.size() && line.substr(at - kReDim.size(), kReDim.size()) == kReDim) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsErrorHandlerLine(std::string_view line) {
  const std::string_view text = WithoutLeadingBlanks(line);
  return StartsWithIgnoringCase(text, "On Error GoTo ") || IsErrorLabel(text);
}

bool IsVarTrue(std::string_view line, std::string_view name) {
  if (name.empty()) return false;
  const auto at = line.find(name);
  if (at == std::string_view::npos) return false;
  if (IsErrorHandlerLine(line)) return false;
  const auto apostrophe = line.find('\'');
  if (apostrophe != std::string_view::npos && apostrophe < at) return false;
  // The whole line, its first word and its last word are occurrences with a
  // padding blank beside them, so the pair of two blanks covers them.
  return StandsAsUse(line, name);
}

}  // namespace tallowmere
