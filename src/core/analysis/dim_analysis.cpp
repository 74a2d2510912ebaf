#include "core/analysis/dim_analysis.h"

#include "core/analysis/analysis_stage.h"
#include "core/analysis/declared_names.h"
#include "core/analysis/marks.h"
#include "core/analysis/usage_test.h"
#include "core/base/procedure_boundaries.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/line_source.h"

namespace tallowmere {
namespace {

// Counting stops at the second use: the declaration row and one more.
int UsesUpToTwo(const RowTable& rows, const std::string& name) {
  int uses = 0;
  for (const auto& row : rows.Rows()) {
    if (IsVarTrue(row, name) && ++uses > 1) break;
  }
  return uses;
}

void JudgeDims(FrmTallowmere& w, const std::string& fileName, int headerLine,
               std::vector<Finding>& findings) {
  RowTable& rows = w.ListProcedure;
  const int count = rows.Count();
  // Row 0 is the header: one that also holds " Dim " (a statement after a
  // colon, or a lone CR) must not be marked, which would leave a body and an
  // End line without their heading, or with kRemoveUnused set drop the whole text.
  for (int i = 1; i < count; ++i) {
    const std::string row = rows.Row(i);
    const std::string name = GetDecls(w, row, "Dim");
    if (name.empty()) continue;
    ++w.state.DimTotal;
    w.SetLabelCount(kLabDim, w.state.DimTotal);
    if (UsesUpToTwo(rows, name) >= 2) continue;
    ++w.state.DimUnused;
    w.SetLabelCount(kLabUnusedDim, w.state.DimUnused);
    // Marked in place: a later declaration no longer finds a use here.
    rows.SetRow(i, std::string(kDimMark) + row);
    findings.push_back(
        {fileName, headerLine + i, name, "Dim", "unused", w.Check(kRemoveUnused) == 1});
  }
}

std::string RebuildProcedure(FrmTallowmere& w) {
  const std::string& lineBreak = w.state.LineBreak;
  const bool remove = w.Check(kRemoveUnused) == 1;
  std::string text;
  for (const auto& row : w.ListProcedure.Rows()) {
    if (remove && row.starts_with(kDimMark)) continue;
    text += row;
    text += lineBreak;
  }
  if (text.size() >= lineBreak.size()) text.resize(text.size() - lineBreak.size());
  return text;
}

std::string JoinLines(const std::vector<std::string_view>& lines, const std::string& lineBreak) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += lineBreak;
    text += lines[i];
  }
  return text;
}

// Gathers the procedure that begins with the header line into ListProcedure:
// the lines through the first one ProcedureEnd accepts, or to the file's end.
std::vector<std::string_view> GatherProcedure(FrmTallowmere& w, LineSource& lines,
                                              std::string_view header) {
  std::vector<std::string_view> gathered{header};
  w.ListProcedure.Clear();
  w.ListProcedure.Append(std::string(header));
  bool ended = false;
  while (!lines.AtEnd() && !ended) {
    const std::string_view line = lines.ReadLine();
    gathered.push_back(line);
    w.ListProcedure.Append(std::string(line));
    ended = ProcedureEnd(line);
  }
  return gathered;
}

}  // namespace

std::optional<std::string> ScanProcedure(FrmTallowmere& w, const std::string& fileName,
                                         int headerLine, std::vector<Finding>& findings) {
  std::optional<std::string> text;
  std::vector<Finding> found;
  w.Guard("ScanProcedure", [&] {
    JudgeDims(w, fileName, headerLine, found);
    text = RebuildProcedure(w);
  });
  if (text) findings.insert(findings.end(), found.begin(), found.end());
  return text;
}

AnalysisResult SearchDimText(FrmTallowmere& w, std::string_view text, const std::string& fileName) {
  AnalysisResult result;
  w.ListProcedure.Clear();
  LineSource lines(text);
  while (!lines.AtEnd()) {
    const std::string_view line = lines.ReadLine();
    const int lineNumber = static_cast<int>(lines.LinesRead());
    if (ProcedureBegin(line).empty()) {
      result.text += line;
    } else {
      const auto gathered = GatherProcedure(w, lines, line);
      auto scanned = ScanProcedure(w, fileName, lineNumber, result.findings);
      // A failed scan must not cost the procedure its lines.
      result.text += scanned ? *scanned : JoinLines(gathered, w.state.LineBreak);
    }
    result.text += w.state.LineBreak;
    w.DoEvents();
    w.SetProgressBar(lines.Total(), lines.Done());
  }
  return result;
}

void SearchDim(FrmTallowmere& w, const std::string& fileName) {
  RunAnalysisStage(w, "SearchDim", fileName, [&](std::string_view text) {
    return std::optional<AnalysisResult>(SearchDimText(w, text, fileName));
  });
}

void ShowDimCounts(FrmTallowmere& w) {
  w.SetLabelCount(kLabDim, w.state.DimTotal);
  w.SetLabelCount(kLabUnusedDim, w.state.DimUnused);
}

}  // namespace tallowmere
