#include "core/analysis/marks.h"

#include <array>
#include <string>

#include "core/base/row_table.h"

namespace tallowmere {
namespace {

// Any of them closes any block.
constexpr std::array<std::string_view, 4> kBlockClosers = {"End Sub", "End Type", "End Function",
                                                           "End Property"};

}  // namespace

bool BeginsWithAnyOf(std::string_view row, std::span<const std::string_view> words) {
  // Indented procedures are common; judging the row as written would take an
  // indented heading for no block and let an indented closer go unseen, and
  // the marking ran on through the procedures after it. A tab indents as a
  // blank does.
  const auto first = row.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  row.remove_prefix(first);
  for (std::string_view word : words) {
    if (row.starts_with(word)) return true;
  }
  return false;
}

void MarkBlockAfter(RowTable& rows, int heading) { MarkBlockAfter(rows, heading, kBlockClosers); }

void MarkBlockAfter(RowTable& rows, int heading, std::span<const std::string_view> closers) {
  const int count = rows.Count();
  for (int l = heading + 1; l < count; ++l) {
    std::string text = rows.Row(l);
    const bool closes = BeginsWithAnyOf(text, closers);
    rows.SetRow(l, std::string(kBlockMark) + text);
    if (closes) break;
  }
}

}  // namespace tallowmere
