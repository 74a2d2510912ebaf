/*
 * Loads a module's text into rows, reporting progress as it goes, and writes the rows back as
 * text. With input.remove set, the rebuild leaves out rows marked at module level and keeps a map
 * of the lines that stay.
 */
#include "core/analysis/module_rows.h"

#include "core/analysis/marks.h"
#include "core/project/line_source.h"

namespace tallowmere {

RowTable LoadModuleRows(std::string_view text, StageEvents& events) {
  RowTable rows;
  LineSource lines(text);
  while (!lines.AtEnd()) {
    rows.Append(std::string(lines.ReadLine()));
    events.Progress(lines.Total(), lines.Done());
  }
  return rows;
}

std::string RebuildModule(const RowTable& rows, const AnalysisInput& input, LineMap& map) {
  // Sized once: the working files keep this text as it is.
  std::size_t size = 0;
  for (const auto& row : rows.Rows()) size += row.size() + input.lineBreak.size();
  std::string text;
  text.reserve(size);
  // Each row kept maps its own line to itself; dropped rows leave gaps.
  map.clear();
  int at = 0;
  for (const auto& row : rows.Rows()) {
    const int line = at++;
    // kDimMark begins "'~U", not "'~~", so rows with Dim marks stay here.
    if (input.remove && row.starts_with(kMarkPrefix)) continue;
    map.push_back({line, line});
    text += row;
    // Every row, including the last, ends with a line break, as the reserved size counts.
    text += input.lineBreak;
  }
  return text;
}

}  // namespace tallowmere
