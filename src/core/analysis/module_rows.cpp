#include "core/analysis/module_rows.h"

#include "core/analysis/marks.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/line_source.h"

namespace tallowmere {

void LoadModuleRows(FrmTallowmere& w, std::string_view text) {
  w.ListProcedure.Clear();
  LineSource lines(text);
  while (!lines.AtEnd()) {
    w.ListProcedure.Append(std::string(lines.ReadLine()));
    w.DoEvents();
    w.SetProgressBar(lines.Total(), lines.Done());
  }
}

std::string RebuildModule(FrmTallowmere& w) {
  const bool remove = w.Check(kRemoveUnused) == 1;
  // Sized once: the working files keep this text as it is.
  std::size_t size = 0;
  for (const auto& row : w.ListProcedure.Rows()) size += row.size() + w.state.LineBreak.size();
  std::string text;
  text.reserve(size);
  for (const auto& row : w.ListProcedure.Rows()) {
    if (remove && row.starts_with(kMarkPrefix)) continue;
    text += row;
    text += w.state.LineBreak;
  }
  return text;
}

int RowIndexOf(FrmTallowmere& w, int declaration) {
  return std::stoi(w.ListIndex.Row(declaration));
}

}  // namespace tallowmere
