#include "core/transform/procedure_boundaries.h"

#include <array>

namespace tallowmere {
namespace {

constexpr std::array<std::string_view, 7> kBeginKeywords = {
    " Private Sub ",
    " Public Sub ",
    " Private Function ",
    " Public Function ",
    " Private Property ",
    " Public Property ",
    " Sub ",
};
constexpr std::array<std::string_view, 3> kEndKeywords = {" End Sub ", " End Function ",
                                                          " End Property "};

std::string Padded(std::string_view line) {
  std::string padded;
  padded.reserve(line.size() + 2);
  padded.push_back(' ');
  padded.append(line);
  padded.push_back(' ');
  return padded;
}

// The position of the first keyword of the list (in list order) that occurs.
template <std::size_t N>
std::size_t KeywordPosition(const std::string& padded,
                            const std::array<std::string_view, N>& keywords) {
  for (auto keyword : keywords) {
    auto at = padded.find(keyword);
    if (at != std::string::npos) return at;
  }
  return std::string::npos;
}

// An apostrophe before the keyword puts it in a comment.
bool InComment(const std::string& padded, std::size_t keyword) {
  auto apostrophe = padded.find('\'');
  return apostrophe != std::string::npos && apostrophe < keyword;
}

// With a double quote on the line, the first of "&", "+" or a double quote
// from the keyword on decides whether the keyword lies in a string literal.
bool InString(const std::string& padded, std::size_t keyword) {
  if (padded.find('"') == std::string::npos) return false;
  auto stop = padded.find_first_of("&+\"", keyword);
  return stop != std::string::npos && padded[stop] == '"';
}

}  // namespace

std::string ProcedureBegin(std::string_view line) {
  const std::string padded = Padded(line);
  const auto keyword = KeywordPosition(padded, kBeginKeywords);
  if (keyword == std::string::npos) return {};
  if (InComment(padded, keyword) || InString(padded, keyword)) return {};
  const auto paren = padded.find('(');
  if (paren == std::string::npos) return {};
  // The padded line begins with a blank, so one is always found.
  const auto blank = padded.find_last_of(' ', paren - 1);
  return padded.substr(blank + 1, paren - blank - 1);
}

bool ProcedureEnd(std::string_view line) {
  const std::string padded = Padded(line);
  const auto keyword = KeywordPosition(padded, kEndKeywords);
  if (keyword == std::string::npos) return false;
  if (InComment(padded, keyword)) return false;
  return !InString(padded, keyword);
}

}  // namespace tallowmere
