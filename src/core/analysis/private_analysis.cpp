#include "core/analysis/private_analysis.h"

#include <array>

#include "core/analysis/analysis_stage.h"
#include "core/analysis/declared_names.h"
#include "core/analysis/marks.h"
#include "core/analysis/module_rows.h"
#include "core/analysis/use_counts.h"
#include "core/form/frm_tallowmere.h"

namespace tallowmere {
namespace {

constexpr std::array<std::string_view, 4> kPrivateBlocks = {
    "Private Sub ", "Private Type ", "Private Function ", "Private Property "};

void FindPrivateDeclarations(FrmTallowmere& w) {
  w.ListNames.Clear();
  w.ListIndex.Clear();
  const RowTable& rows = w.ListProcedure;
  for (int j = 0; j < rows.Count(); ++j) {
    std::string name = GetDecls(w, rows.Row(j), "Private");
    if (name.empty()) continue;
    ++w.state.PrivateTotal;
    w.SetLabelCount(kLabPrivate, w.state.PrivateTotal);
    w.ListNames.Append(std::move(name));
    w.ListIndex.Append(std::to_string(j));
  }
}

void CountPrivateUses(FrmTallowmere& w) {
  w.ListN.Clear();
  for (int d = 0; d < w.ListNames.Count(); ++d) w.ListN.Append("0");
  const auto counts = CountUsesInRows(w, w.ListProcedure, w.ListNames);
  for (int d = 0; d < w.ListN.Count(); ++d) {
    w.ListN.SetRow(d, std::to_string(counts[static_cast<std::size_t>(d)]));
  }
}

void MarkUnused(FrmTallowmere& w, int d, const std::string& fileName,
                std::vector<Finding>& findings) {
  ++w.state.PrivateUnused;
  w.SetLabelCount(kLabUnusedPrivate, w.state.PrivateUnused);
  const int r = RowIndexOf(w, d);
  const std::string text = w.ListProcedure.Row(r);
  const bool block = BeginsWithAnyOf(text, kPrivateBlocks);
  w.ListProcedure.SetRow(r, std::string(kUnusedMark) + text);
  if (block) MarkBlockAfter(w.ListProcedure, r);
  findings.push_back(
      {fileName, r + 1, w.ListNames.Row(d), "Private", "unused", w.Check(kRemoveUnused) == 1});
}

// Marking comes after all counting, so one mark never changes another count.
void JudgePrivates(FrmTallowmere& w, const std::string& fileName, std::vector<Finding>& findings) {
  const int count = w.ListN.Count();
  for (int d = 0; d < count; ++d) {
    if (std::stoi(w.ListN.Row(d)) < 2) MarkUnused(w, d, fileName, findings);
    w.DoEvents();
    w.SetProgressBar(count, d);
  }
}

std::string ScanPrivateRows(FrmTallowmere& w, const std::string& fileName,
                            std::vector<Finding>& findings) {
  w.ResetProgress();
  FindPrivateDeclarations(w);
  if (w.ListNames.Count() > 0) {
    CountPrivateUses(w);
    JudgePrivates(w, fileName, findings);
  }
  std::string text = RebuildModule(w);
  const std::string& lineBreak = w.state.LineBreak;
  if (!text.empty()) text.resize(text.size() - lineBreak.size());
  w.ResetProgress();
  return text;
}

}  // namespace

std::optional<std::string> ScanPrivate(FrmTallowmere& w, const std::string& fileName,
                                       std::vector<Finding>& findings) {
  std::optional<std::string> text;
  std::vector<Finding> found;
  w.Guard("ScanPrivate", [&] { text = ScanPrivateRows(w, fileName, found); });
  if (text) findings.insert(findings.end(), found.begin(), found.end());
  return text;
}

std::optional<AnalysisResult> SearchPrivateText(FrmTallowmere& w, std::string_view text,
                                                const std::string& fileName) {
  LoadModuleRows(w, text);
  AnalysisResult result;
  auto scanned = ScanPrivate(w, fileName, result.findings);
  if (!scanned) return std::nullopt;
  result.text = std::move(*scanned);
  return result;
}

void SearchPrivate(FrmTallowmere& w, const std::string& fileName) {
  RunAnalysisStage(w, "SearchPrivate", fileName,
                   [&](std::string_view text) { return SearchPrivateText(w, text, fileName); });
}

void ShowPrivateCounts(FrmTallowmere& w) {
  w.SetLabelCount(kLabPrivate, w.state.PrivateTotal);
  w.SetLabelCount(kLabUnusedPrivate, w.state.PrivateUnused);
}

}  // namespace tallowmere
