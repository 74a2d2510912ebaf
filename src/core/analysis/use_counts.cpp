#include "core/analysis/use_counts.h"

#include <string_view>

#include "core/analysis/analysis_result.h"
#include "core/analysis/usage_index.h"
#include "core/analysis/usage_index_cache.h"
#include "core/analysis/usage_test.h"
#include "core/project/line_source.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

// Tests every line against every name, one line after the other.
void AddLineUses(std::string_view line, const RowTable& names, std::vector<int>& counts) {
  for (int d = 0; d < names.Count(); ++d) {
    if (IsVarTrue(line, names.Row(d))) CheckCount(++counts[static_cast<std::size_t>(d)]);
  }
}

std::vector<int> LiteralRowUses(FrmTallowmere& w, const RowTable& rows, const RowTable& names) {
  std::vector<int> counts(static_cast<std::size_t>(names.Count()), 0);
  for (const auto& row : rows.Rows()) {
    AddLineUses(row, names, counts);
    w.DoEvents();
  }
  return counts;
}

std::vector<int> IndexedRowUses(FrmTallowmere& w, const RowTable& rows, const RowTable& names) {
  const UsageIndex index(std::vector<std::string_view>(rows.Rows().begin(), rows.Rows().end()));
  std::vector<int> counts;
  counts.reserve(static_cast<std::size_t>(names.Count()));
  for (const auto& name : names.Rows()) {
    const long long uses = index.CountUses(name);
    CheckCount(uses);
    counts.push_back(static_cast<int>(uses));
    w.DoEvents();
  }
  return counts;
}

void LiteralFileUses(FrmTallowmere& w, const std::string& path, std::int64_t total,
                     const RowTable& names, std::vector<int>& counts) {
  const auto text = w.files.Read(path);
  LineSource lines(*text);
  while (!lines.AtEnd()) {
    AddLineUses(lines.ReadLine(), names, counts);
    w.DoEvents();
    w.SetProgressBar(total, lines.Done());
  }
}

// The progress display moves once per file, to where the line-by-line read
// would leave it.
void IndexedFileUses(FrmTallowmere& w, const std::string& path, std::int64_t total,
                     const RowTable& names, std::vector<int>& counts) {
  const auto& module = UsageIndexesOf(w).Get(w.files, path);
  for (int d = 0; d < names.Count(); ++d) {
    auto& count = counts[static_cast<std::size_t>(d)];
    const long long sum = count + module.index.CountUses(names.Row(d));
    CheckCount(sum);
    count = static_cast<int>(sum);
  }
  if (module.index.LineCount() == 0) return;
  w.DoEvents();
  w.SetProgressBar(total, module.done);
}

}  // namespace

std::vector<int> CountUsesInRows(FrmTallowmere& w, const RowTable& rows, const RowTable& names) {
  return w.literalCounting ? LiteralRowUses(w, rows, names) : IndexedRowUses(w, rows, names);
}

void AddUsesInFile(FrmTallowmere& w, const std::string& path, std::int64_t total,
                   const RowTable& names, std::vector<int>& counts) {
  if (w.literalCounting) {
    LiteralFileUses(w, path, total, names, counts);
  } else {
    IndexedFileUses(w, path, total, names, counts);
  }
}

}  // namespace tallowmere
