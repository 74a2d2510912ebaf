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

std::vector<int> CheckedCounts(const std::vector<long long>& uses) {
  std::vector<int> counts;
  counts.reserve(uses.size());
  for (long long count : uses) {
    CheckCount(count);
    counts.push_back(static_cast<int>(count));
  }
  return counts;
}

}  // namespace

std::vector<int> CountUsesInRows(FrmTallowmere& w, const RowTable& rows, const RowTable& names) {
  return w.literalCounting ? LiteralRowUses(w, rows, names) : IndexedRowUses(w, rows, names);
}

UsesInFiles::UsesInFiles(FrmTallowmere& w, const RowTable& names)
    : w_(w), names_(names), counts_(static_cast<std::size_t>(names.Count()), 0) {
  if (w.literalCounting) return;
  // Files of a project opened before would stay in the index for good.
  auto& cache = UsageIndexesOf(w);
  const int modules = w.ListModules().Count();
  if (cache.FileCount() <= static_cast<std::size_t>(modules)) return;
  std::vector<std::string> paths;
  for (int i = 0; i < modules; ++i) paths.push_back(w.WorkingPath(w.ListModules().Row(i)));
  cache.KeepOnly(paths);
}

// The index moves the progress display once per file, to where the
// line-by-line read would leave it.
void UsesInFiles::Add(const std::string& path, std::int64_t total) {
  if (w_.literalCounting) {
    LiteralFileUses(w_, path, total, names_, counts_);
    return;
  }
  const auto file = UsageIndexesOf(w_).Refresh(w_.files, path);
  indexed_.push_back(file.file);
  if (file.empty) return;
  w_.DoEvents();
  w_.SetProgressBar(total, file.done);
}

void UsesInFiles::CheckSoFar() {
  if (!w_.literalCounting) Counts();
}

std::vector<int> UsesInFiles::Counts() {
  if (w_.literalCounting) return counts_;
  return CheckedCounts(UsageIndexesOf(w_).CountUses(names_.Rows(), indexed_));
}

}  // namespace tallowmere
