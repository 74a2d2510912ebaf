#include "core/analysis/public_analysis.h"

#include <algorithm>
#include <array>

#include "core/analysis/analysis_stage.h"
#include "core/analysis/declared_names.h"
#include "core/analysis/marks.h"
#include "core/analysis/module_rows.h"
#include "core/analysis/use_counts.h"
#include "core/form/frm_tallowmere.h"

namespace tallowmere {
namespace {

// Static procedures are judged here too (their heading yields its name
// through "Static"), so their headings open blocks as well: marking only the
// heading would leave a body and an End line without a procedure.
constexpr std::array<std::string_view, 10> kPublicBlocks = {"Public Sub ",
                                                            "Public Type ",
                                                            "Public Function ",
                                                            "Public Property ",
                                                            "Public Static Sub ",
                                                            "Public Static Function ",
                                                            "Public Static Property ",
                                                            "Static Sub ",
                                                            "Static Function ",
                                                            "Static Property "};
constexpr std::string_view kPublicWord = "Public ";
constexpr std::string_view kPrivateWord = "Private ";
// A public class of an ActiveX component: other programs use its members.
constexpr std::string_view kExposed = "Attribute VB_Exposed = True";

std::vector<PublicDeclaration> FindPublicDeclarations(FrmTallowmere& w) {
  std::vector<PublicDeclaration> found;
  w.ListNames.Clear();
  w.ListIndex.Clear();
  const RowTable& rows = w.ListProcedure;
  for (int i = 0; i < rows.Count(); ++i) {
    Declaration declaration = FindDeclaration(w, rows.Row(i), "Public");
    const bool isStatic = declaration.name.empty();
    if (isStatic) declaration = FindDeclaration(w, rows.Row(i), "Static");
    if (declaration.name.empty()) continue;
    ++w.state.PublicTotal;
    w.SetLabelCount(kLabPublic, w.state.PublicTotal);
    w.ListNames.Append(std::move(declaration.name));
    w.ListIndex.Append(std::to_string(i));
    found.push_back({isStatic, declaration.keywordAt});
  }
  return found;
}

std::vector<PublicDeclaration> ScanPublicRows(FrmTallowmere& w) {
  w.ResetProgress();
  auto found = FindPublicDeclarations(w);
  if (found.empty()) return found;
  w.ListN.Clear();
  w.ListNSource.Clear();
  for (std::size_t d = 0; d < found.size(); ++d) {
    w.ListN.Append("0");
    w.ListNSource.Append("0");
  }
  const auto own = CountUsesInRows(w, w.ListProcedure, w.ListNames);
  for (int d = 0; d < w.ListNSource.Count(); ++d) {
    w.ListNSource.SetRow(d, std::to_string(own[static_cast<std::size_t>(d)]));
  }
  return found;
}

void CountOtherModules(FrmTallowmere& w, const std::string& fileName) {
  UsesInFiles uses(w, w.ListNames);
  const int modules = w.ListModules().Count();
  // This loop runs once per module for every module analysed: it makes no
  // text of its own.
  try {
    for (int i = 0; i < modules; ++i) {
      const std::string& other = w.ListModules().Row(i);
      if (other == fileName) continue;
      const std::int64_t total = uses.Open(other);
      w.ResetProgress();
      w.SetScanningStatus(other, fileName);
      uses.Read(total);
    }
  } catch (...) {
    w.KeepStatusText();
    uses.CheckSoFar();
    throw;
  }
  w.KeepStatusText();
  const std::vector<int> counts = uses.Counts();
  for (int d = 0; d < w.ListN.Count(); ++d) {
    w.ListN.SetRow(d, std::to_string(counts[static_cast<std::size_t>(d)]));
  }
}

// Only the scope word that opens the declaration changes: another
// "Public " in the row may stand in a string literal or a comment.
void MakePrivate(std::string& row, std::size_t rowLength, const PublicDeclaration& found) {
  // Marks only ever go in front of a row.
  const std::size_t shift = row.size() - rowLength;
  std::size_t at = shift + found.keywordAt;
  if (found.isStatic) {
    // "Public Static ...": the scope word stands right before "Static".
    if (found.keywordAt < kPublicWord.size()) return;
    at -= kPublicWord.size();
    if (at > shift && row[at - 1] != ' ') return;
  }
  if (row.compare(at, kPublicWord.size(), kPublicWord) != 0) return;
  row.replace(at, kPublicWord.size(), kPrivateWord);
}

struct Judging {
  const std::string& fileName;
  const std::vector<PublicDeclaration>& found;
  const std::vector<std::size_t>& rowLengths;
  std::vector<Finding>& findings;
};

Finding FindingFor(FrmTallowmere& w, const Judging& j, int d, int r, const char* verdict) {
  const bool removed = std::string_view(verdict) == "unused" && w.Check(kRemoveUnused) == 1;
  return {j.fileName,
          r + 1,
          w.ListNames.Row(d),
          j.found[static_cast<std::size_t>(d)].isStatic ? "Static" : "Public",
          verdict,
          removed};
}

void JudgeMadePrivate(FrmTallowmere& w, const Judging& j, int d, int r) {
  std::string row = w.ListProcedure.Row(r);
  MakePrivate(row, j.rowLengths[static_cast<std::size_t>(d)], j.found[static_cast<std::size_t>(d)]);
  w.ListProcedure.SetRow(r, std::move(row));
  ++w.state.PrivateTotal;
  w.SetLabelCount(kLabPrivate, w.state.PrivateTotal);
  --w.state.PublicTotal;
  w.SetLabelCount(kLabPublic, w.state.PublicTotal);
  j.findings.push_back(FindingFor(w, j, d, r, "made private"));
}

void JudgeUnused(FrmTallowmere& w, const Judging& j, int d, int r) {
  ++w.state.PublicUnused;
  w.SetLabelCount(kLabUnusedPublic, w.state.PublicUnused);
  const std::string text = w.ListProcedure.Row(r);
  const bool block = BeginsWithAnyOf(text, kPublicBlocks);
  w.ListProcedure.SetRow(r, std::string(kUnusedMark) + text);
  if (block) MarkBlockAfter(w.ListProcedure, r);
  j.findings.push_back(FindingFor(w, j, d, r, "unused"));
}

bool IsExposed(const FrmTallowmere& w) {
  const auto& rows = w.ListProcedure.Rows();
  return std::find(rows.begin(), rows.end(), kExposed) != rows.end();
}

void JudgePublics(FrmTallowmere& w, const Judging& j) {
  // Clients outside the project may use every member of an exposed class.
  const bool exposed = IsExposed(w);
  const int count = w.ListN.Count();
  for (int d = 0; d < count; ++d) {
    const int r = RowIndexOf(w, d);
    const int own = std::stoi(w.ListNSource.Row(d));
    const bool usedElsewhere = exposed || std::stoi(w.ListN.Row(d)) >= 1;
    if (!usedElsewhere && own > 1) JudgeMadePrivate(w, j, d, r);
    if (!usedElsewhere && own < 2) JudgeUnused(w, j, d, r);
    w.DoEvents();
    w.SetProgressBar(count, d);
  }
}

std::vector<std::size_t> DeclarationRowLengths(FrmTallowmere& w) {
  std::vector<std::size_t> lengths;
  for (int d = 0; d < w.ListIndex.Count(); ++d) {
    lengths.push_back(w.ListProcedure.Row(RowIndexOf(w, d)).size());
  }
  return lengths;
}

}  // namespace

std::optional<std::vector<PublicDeclaration>> ScanPublic(FrmTallowmere& w) {
  std::optional<std::vector<PublicDeclaration>> found;
  w.Guard("ScanPublic", [&] { found = ScanPublicRows(w); });
  return found;
}

std::optional<AnalysisResult> SearchPublicText(FrmTallowmere& w, std::string_view text,
                                               const std::string& fileName) {
  LoadModuleRows(w, text);
  const auto found = ScanPublic(w);
  if (!found) return std::nullopt;
  AnalysisResult result;
  if (w.ListNames.Count() > 0) {
    CountOtherModules(w, fileName);
    w.ResetProgress();
    const auto rowLengths = DeclarationRowLengths(w);
    JudgePublics(w, {fileName, *found, rowLengths, result.findings});
  }
  result.text = RebuildModule(w);
  return result;
}

void SearchPublic(FrmTallowmere& w, const std::string& fileName) {
  RunAnalysisStage(w, "SearchPublic", fileName,
                   [&](std::string_view text) { return SearchPublicText(w, text, fileName); });
}

void ShowPublicCounts(FrmTallowmere& w) {
  w.SetLabelCount(kLabPublic, w.state.PublicTotal);
  w.SetLabelCount(kLabUnusedPublic, w.state.PublicUnused);
}

}  // namespace tallowmere
