#include "core/base/procedure_boundaries.h"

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

// The rules read the line padded with a blank on each side. Positions here
// are those in that padded line, found without building it: padded index i
// holds the line's character i - 1, and blanks at 0 and at the line's size
// plus 1. Each line of a module passes here, most of them without any of
// the keywords, so no copy is made.

// What may stand on either side of a keyword: a blank; for an end line also
// a tab. An End Sub indented by a tab went unseen while its header, found
// through " Sub ", was not, so the procedure took in the next one, and the
// error handler's label and exit line landed in that one, where VB refuses
// them.
enum class Bounds { kBlank, kBlankOrTab };

bool Bounding(char c, Bounds bounds) {
  return c == ' ' || (bounds == Bounds::kBlankOrTab && c == '\t');
}

// Where the keyword, a text between two blanks, first stands in the padded
// line: its first occurrence whose blanks fall on the padding or on blanks
// of the line.
std::size_t FindPadded(std::string_view line, std::string_view keyword, Bounds bounds) {
  const std::string_view inner = keyword.substr(1, keyword.size() - 2);
  for (auto at = line.find(inner); at != std::string_view::npos; at = line.find(inner, at + 1)) {
    const std::size_t end = at + inner.size();
    if ((at == 0 || Bounding(line[at - 1], bounds)) &&
        (end == line.size() || Bounding(line[end], bounds))) {
      return at;
    }
  }
  return std::string_view::npos;
}

// The position of the first keyword of the list (in list order) that occurs.
template <std::size_t N>
std::size_t KeywordPosition(std::string_view line, const std::array<std::string_view, N>& keywords,
                            Bounds bounds) {
  for (auto keyword : keywords) {
    const auto at = FindPadded(line, keyword, bounds);
    if (at != std::string_view::npos) return at;
  }
  return std::string_view::npos;
}

// An apostrophe before the keyword puts it in a comment.
bool InComment(std::string_view line, std::size_t keyword) {
  const auto apostrophe = line.find('\'');
  return apostrophe != std::string_view::npos && apostrophe + 1 < keyword;
}

// With a double quote on the line, the first of "&", "+" or a double quote
// from the keyword on decides whether the keyword lies in a string literal.
// The keyword's own first character is a blank, so the search may start
// right after it: at the line's character of the same index.
bool InString(std::string_view line, std::size_t keyword) {
  if (line.find('"') == std::string_view::npos) return false;
  const auto stop = line.find_first_of("&+\"", keyword);
  return stop != std::string_view::npos && line[stop] == '"';
}

}  // namespace

std::string ProcedureBegin(std::string_view line) {
  const auto keyword = KeywordPosition(line, kBeginKeywords, Bounds::kBlank);
  if (keyword == std::string_view::npos) return {};
  if (InComment(line, keyword) || InString(line, keyword)) return {};
  const auto paren = line.find('(');
  if (paren == std::string_view::npos) return {};
  // The word right before the "(": from the last blank before it, or from
  // the padding blank.
  const auto blank = paren == 0 ? std::string_view::npos : line.find_last_of(' ', paren - 1);
  const std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
  return std::string(line.substr(start, paren - start));
}

bool ProcedureEnd(std::string_view line) {
  const auto keyword = KeywordPosition(line, kEndKeywords, Bounds::kBlankOrTab);
  if (keyword == std::string_view::npos) return false;
  if (InComment(line, keyword)) return false;
  return !InString(line, keyword);
}

}  // namespace tallowmere
