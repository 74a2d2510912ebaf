#include "core/analysis/dim_analysis.h"

#include <optional>
#include <vector>

#include "core/analysis/analysis_result.h"
#include "core/analysis/declared_names.h"
#include "core/analysis/kept_declarations.h"
#include "core/analysis/marks.h"
#include "core/analysis/usage_test.h"
#include "core/base/procedure_boundaries.h"
#include "core/base/row_table.h"
#include "core/prepare/module_level.h"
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

// The procedure's rows (ListProcedure), marked in place as they are judged.
struct Procedure {
  RowTable rows;  // a procedure over 32767 lines is an overflow
  int headerLine = 0;
};

void JudgeDims(Procedure& procedure, const AnalysisInput& input, StageEvents& events,
               AnalysisResult& found) {
  RowTable& rows = procedure.rows;
  const int count = rows.Count();
  // Row 0 is the header: one that also holds " Dim " (a statement after a
  // colon, or a lone CR) must not be marked, which would leave a body and an
  // End line without their heading, or with kRemoveUnused set drop the whole text.
  for (int i = 1; i < count; ++i) {
    const std::string& row = rows.Row(i);
    const std::string name = GetDecls(input.objects, row, "Dim");
    if (name.empty()) continue;
    ++found.declared;
    events.Counted(kLabDim, 1);
    if (UsesUpToTwo(rows, name) >= 2) continue;
    if (const char* kept = KeptReason(rows, i, name, input)) {
      found.findings.push_back(
          {input.fileName, procedure.headerLine + i, name, "Dim", kKeptVerdict, false});
      found.findings.back().reason = kept;
      continue;
    }
    ++found.unused;
    events.Counted(kLabUnusedDim, 1);
    // Marked in place: a later declaration no longer finds a use here.
    rows.SetRow(i, std::string(kDimMark) + row);
    found.findings.push_back(
        {input.fileName, procedure.headerLine + i, name, "Dim", "unused", input.remove});
    found.findings.back().reason = kNoUseInProcedure;
  }
}

// The rows left, each noted in map by its line of the module (the header's
// is first).
std::string RebuildProcedure(const RowTable& rows, const AnalysisInput& input, int first,
                             LineMap& map) {
  std::string text;
  int line = first;
  for (const auto& row : rows.Rows()) {
    const int at = line++;
    if (input.remove && row.starts_with(kDimMark)) continue;
    map.push_back({at, at});
    text += row;
    text += input.lineBreak;
  }
  if (text.size() >= input.lineBreak.size()) text.resize(text.size() - input.lineBreak.size());
  return text;
}

// The procedure's new text without a final line break, or nothing after a
// failure (ScanProcedure's box); the counts it moved stay moved.
std::optional<std::string> ScanProcedure(Procedure& procedure, const AnalysisInput& input,
                                         StageEvents& events, AnalysisResult& result) {
  std::optional<std::string> text;
  AnalysisResult found;
  Attempt(events, "ScanProcedure", [&] {
    JudgeDims(procedure, input, events, found);
    text = RebuildProcedure(procedure.rows, input, procedure.headerLine - 1, found.map);
  });
  result.declared += found.declared;
  result.unused += found.unused;
  if (text) {
    result.findings.insert(result.findings.end(), found.findings.begin(), found.findings.end());
    result.map.insert(result.map.end(), found.map.begin(), found.map.end());
  }
  return text;
}

std::string JoinLines(const std::vector<std::string_view>& lines, std::string_view lineBreak) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += lineBreak;
    text += lines[i];
  }
  return text;
}

// Gathers the procedure that begins with the header line: the lines
// through the first one ProcedureEnd accepts, or to the file's end.
std::vector<std::string_view> GatherProcedure(Procedure& procedure, LineSource& lines,
                                              std::string_view header) {
  std::vector<std::string_view> gathered{header};
  procedure.rows.Append(std::string(header));
  bool ended = false;
  while (!lines.AtEnd() && !ended) {
    const std::string_view line = lines.ReadLine();
    gathered.push_back(line);
    procedure.rows.Append(std::string(line));
    ended = ProcedureEnd(line);
  }
  return gathered;
}

// A procedure's heading, whatever its scope words: the boundary rules see
// only those that begin with Private or Public, or hold " Sub ", so the Dims
// of a bare, Friend or Static Function or Property went unjudged.
bool OpensProcedure(std::string_view line) {
  return BeginsProcedure(line) || !ProcedureBegin(line).empty();
}

}  // namespace

AnalysisResult SearchDimText(std::string_view text, const AnalysisInput& input,
                             StageEvents& events) {
  AnalysisResult result;
  LineSource lines(text);
  while (!lines.AtEnd()) {
    const std::string_view line = lines.ReadLine();
    const int lineNumber = static_cast<int>(lines.LinesRead());
    if (!OpensProcedure(line)) {
      result.text += line;
      result.map.push_back({lineNumber - 1, lineNumber - 1});
    } else {
      Procedure procedure{{}, lineNumber};
      const auto gathered = GatherProcedure(procedure, lines, line);
      auto scanned = ScanProcedure(procedure, input, events, result);
      if (!scanned) {
        // A failed scan must not cost the procedure its lines.
        scanned = JoinLines(gathered, input.lineBreak);
        for (int at = lineNumber - 1; at < static_cast<int>(lines.LinesRead()); ++at) {
          result.map.push_back({at, at});
        }
      }
      result.text += *scanned;
    }
    result.text += input.lineBreak;
    events.Progress(lines.Total(), lines.Done());
  }
  return result;
}

}  // namespace tallowmere
