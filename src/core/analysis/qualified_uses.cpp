#include "core/analysis/qualified_uses.h"

#include <algorithm>

#include "core/base/case_fold.h"
#include "core/base/code_page.h"
#include "core/base/row_table.h"
#include "core/base/vb_words.h"

namespace tallowmere {
namespace {

bool IsWord(char c) { return IsWordChar(static_cast<unsigned char>(c)); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "[Select]" and "Select", "Total$" and "Total" name one member.
std::string Bare(std::string_view name) {
  std::string folded;
  FoldInto(NameStem(name), folded);
  return folded;
}

// The word that stands after the dot at dot, or empty: a bracketed name
// whole, or the run of identifier characters.
std::string_view WordAfter(std::string_view row, std::size_t dot) {
  std::size_t start = dot + 1;
  while (start < row.size() && IsBlank(row[start])) ++start;
  if (start < row.size() && row[start] == '[') {
    const auto close = row.find(']', start);
    return close == std::string_view::npos ? std::string_view{}
                                           : row.substr(start, close + 1 - start);
  }
  std::size_t end = start;
  while (end < row.size() && IsWord(row[end])) ++end;
  return row.substr(start, end - start);
}

// Each word after a dot in the row's code, up to its comment.
template <class Add>
void ForEachQualifiedWord(std::string_view row, Add&& add) {
  const std::string_view code = CodeBeforeComment(row);
  bool inString = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '"') {
      inString = !inString;
    } else if (!inString && code[i] == '.') {
      const std::string_view word = WordAfter(code, i);
      if (!word.empty()) add(word);
    }
  }
}

}  // namespace

QualifiedUses::QualifiedUses(const RowTable& rows) {
  for (const std::string& row : rows.Rows()) {
    // Most rows hold no dot at all.
    if (row.find('.') == std::string::npos) continue;
    ForEachQualifiedWord(row, [&](std::string_view word) { names_.push_back(Bare(word)); });
  }
  std::sort(names_.begin(), names_.end());
  names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
}

bool QualifiedUses::Holds(std::string_view name) const {
  if (names_.empty()) return false;
  return std::binary_search(names_.begin(), names_.end(), Bare(name));
}

}  // namespace tallowmere
