/*
 * Judges each Private declaration of a module, and each Const without a scope word at module
 * level, by how many of the module's rows use it. SearchPrivateText loads the rows and bundles
 * them with the input, events and result into a Scan, and ScanPrivateRows then runs in order: find
 * the declarations, count their uses, optionally drop a procedure's uses of its own name, judge,
 * and rebuild the text. Every count is taken before any row is marked, and the rows are marked in
 * place so that the rebuild sees the marks.
 */
#include "core/analysis/private_analysis.h"

#include <array>

#include "core/analysis/analysis_result.h"
#include "core/analysis/declared_names.h"
#include "core/analysis/default_scopes.h"
#include "core/analysis/kept_declarations.h"
#include "core/analysis/marks.h"
#include "core/analysis/module_rows.h"
#include "core/analysis/self_uses.h"
#include "core/analysis/use_counts.h"
#include "core/prepare/module_level.h"

namespace tallowmere {
namespace {

// Headings that open a block: when one is unused, MarkBlockAfter also marks the rows of its body
// after the heading.
constexpr std::array<std::string_view, 4> kPrivateBlocks = {
    "Private Sub ", "Private Type ", "Private Function ", "Private Property "};

// The module's rows, marked in place as they are judged, and what the
// analysis found in them so far.
struct Scan {
  RowTable& rows;
  const AnalysisInput& input;
  StageEvents& events;
  AnalysisResult& result;
};

// A Const without a scope word is private at the module level, which ends
// with the first procedure; inside a procedure it is a local one.
std::string PrivateName(const Scan& scan, const std::string& row, bool moduleLevel) {
  std::string name = GetDecls(scan.input.objects, row, "Private", scan.input.subMain);
  if (name.empty() && moduleLevel) name = FindBareConst(scan.input.objects, row).name;
  return name;
}

void FindPrivateDeclarations(Scan& scan) {
  Declarations& declared = scan.result.declarations;
  // Turns false at the first procedure heading and never turns back, so a bare Const after it
  // counts as a local and is not collected.
  bool moduleLevel = true;
  for (int j = 0; j < scan.rows.Count(); ++j) {
    const std::string& row = scan.rows.Row(j);
    if (moduleLevel && BeginsProcedure(row)) moduleLevel = false;
    std::string name = PrivateName(scan, row, moduleLevel);
    if (name.empty()) continue;
    ++scan.result.declared;
    scan.events.Counted(kLabPrivate, 1);
    declared.names.push_back(std::move(name));
    declared.rows.push_back(j);
  }
}

void MarkUnused(Scan& scan, std::size_t d) {
  ++scan.result.unused;
  scan.events.Counted(kLabUnusedPrivate, 1);
  const int r = scan.result.declarations.rows[d];
  // A copy taken before SetRow replaces the row.
  const std::string text = scan.rows.Row(r);
  // Tested on the unmarked text, since the mark prefix would hide the heading word.
  const bool block = BeginsWithAnyOf(text, kPrivateBlocks);
  scan.rows.SetRow(r, std::string(kUnusedMark) + text);
  if (block) MarkBlockAfter(scan.rows, r);
  // r + 1 gives the one-based line number.
  scan.result.findings.push_back({scan.input.fileName, r + 1, scan.result.declarations.names[d],
                                  "Private", "unused", scan.input.remove});
  scan.result.findings.back().reason = kNoUseInModule;
}

// Marking comes after all counting, so one mark never changes another count.
void JudgePrivates(Scan& scan) {
  const std::vector<int>& uses = scan.result.declarations.uses;
  // Only the total for the progress display.
  const auto count = static_cast<std::int64_t>(uses.size());
  const Declarations& declared = scan.result.declarations;
  for (std::size_t d = 0; d < uses.size(); ++d) {
    // The declaration's own row is counted as one use, so under 2 means no other row uses the
    // name; only such candidates are asked for a keep reason.
    const char* kept =
        uses[d] < 2 ? KeptReason(scan.rows, declared.rows[d], declared.names[d], scan.input)
                    : nullptr;
    if (kept != nullptr) {
      // A kept declaration still gets a finding, with removed false, and its row stays unmarked.
      scan.result.findings.push_back({scan.input.fileName, declared.rows[d] + 1, declared.names[d],
                                      "Private", kKeptVerdict, false});
      scan.result.findings.back().reason = kept;
    } else if (uses[d] < 2) {
      MarkUnused(scan, d);
    }
    scan.events.Progress(count, static_cast<std::int64_t>(d));
  }
}

std::string ScanPrivateRows(Scan& scan) {
  scan.events.ResetProgress();
  FindPrivateDeclarations(scan);
  Declarations& declared = scan.result.declarations;
  if (!declared.names.empty()) {
    declared.uses =
        CountUsesInRows(scan.rows, declared.names, scan.input.literalCounting, scan.events);
    // Done before judging, so that a procedure reached only by its own recursion or its own result
    // assignment falls under 2.
    if (scan.input.ignoreSelfUses) LeaveOutSelfUses(scan.rows, declared, declared.uses);
    JudgePrivates(scan);
  }
  std::string text = RebuildModule(scan.rows, scan.input, scan.result.map);
  // RebuildModule ends every kept row with a line break; this drops the last one, and an empty
  // text stays empty.
  if (!text.empty()) text.resize(text.size() - scan.input.lineBreak.size());
  scan.events.ResetProgress();
  return text;
}

}  // namespace

std::optional<AnalysisResult> SearchPrivateText(std::string_view text, const AnalysisInput& input,
                                                StageEvents& events) {
  RowTable rows = LoadModuleRows(text, events);
  AnalysisResult result;
  Scan scan{rows, input, events, result};
  // A failure inside is reported as ScanPrivate and gives no result; LoadModuleRows runs outside
  // Attempt, so its overflow is not caught here.
  const bool scanned = Attempt(events, "ScanPrivate", [&] { result.text = ScanPrivateRows(scan); });
  if (!scanned) return std::nullopt;
  return result;
}

}  // namespace tallowmere
