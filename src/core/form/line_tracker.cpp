/*
 * Follows each module's working lines back to spans of lines in the user's file, and every finding
 * forward to its current working line. Advance chains the stages: it first follows outside edits
 * made since the last stage, then places the stage's findings against the before text, then
 * carries positions and origins through the stage's line map. Findings of all modules share one
 * table of positions, indexed by handle. The text and lines one stage leaves are kept so that the
 * next stage of the same module need not split them again.
 */
#include "core/form/line_tracker.h"

#include <algorithm>

#include "core/form/frm_tallowmere.h"

namespace tallowmere {

void LineTracker::Clear() {
  modules_.clear();
  lastModule_.clear();
  lastText_.reset();
  lastLines_.clear();
  positions_.clear();
  stageMap_.reset();
}

void LineTracker::Advance(const std::string& name, const Text& before, const Text& after,
                          std::span<Finding> judged, const OriginalReader& readOriginal) {
  ModuleLines& module = modules_[name];
  // Comparing pointers first lets a shared text skip the string compare; the content compare still
  // catches an equal text held in a new buffer.
  const bool known =
      name == lastModule_ && lastText_ && (lastText_ == before || *lastText_ == *before);
  // Held for the whole call because the views in lines point into it; lastLines_ is moved out
  // here, so it is refilled at the end.
  Text text = known ? lastText_ : before;  // the text the lines point into
  std::vector<std::string_view> lines = known ? std::move(lastLines_) : SplitLines(*before);
  // First sight of the module: its origins start from the user's file.
  if (!module.text) {
    Start(module, lines, readOriginal);
  } else if (*module.text != *before) {
    // Changed between runs, by the user or another program.
    const std::vector<std::string_view> last = SplitLines(*module.text);
    Follow(module, AlignLines(last, lines), static_cast<int>(last.size()));
  }
  // Findings are placed before this stage's map is followed, since their lines count in before.
  for (Finding& finding : judged) Locate(module, finding);
  const bool same = *before == *after;
  std::vector<std::string_view> afterLines;
  if (!same) afterLines = SplitLines(*after);
  LineMap map;
  if (stageMap_) {
    map = std::move(*stageMap_);
    // A stage map serves one stage only; the next stage aligns again unless it sets its own map.
    stageMap_.reset();
  } else if (same) {
    map = IdentityMap(static_cast<int>(lines.size()));
  } else {
    map = AlignLines(lines, afterLines);
  }
  Follow(module, map, static_cast<int>(lines.size()));
  module.text = after;
  lastModule_ = name;
  if (same) {
    lastText_ = std::move(text);
    lastLines_ = std::move(lines);
  } else {
    lastText_ = after;
    lastLines_ = std::move(afterLines);
  }
}

int LineTracker::WorkingLine(const Finding& finding) const {
  // A handle never given out reads 0; a row that is gone holds -1, so -1 + 1 also reads 0.
  if (finding.trace < 0 || finding.trace >= static_cast<int>(positions_.size())) return 0;
  return positions_[static_cast<std::size_t>(finding.trace)] + 1;
}

void LineTracker::Start(ModuleLines& module, std::span<const std::string_view> lines,
                        const OriginalReader& readOriginal) {
  module.original = readOriginal().value_or("");
  module.originalLines = SplitLines(module.original);
  const int count = static_cast<int>(module.originalLines.size());
  module.origins = IdentityMap(count);
  const bool same = std::equal(lines.begin(), lines.end(), module.originalLines.begin(),
                               module.originalLines.end());
  // Identical lines keep the identity origins; otherwise the working text is aligned with the
  // user's file and followed like any stage.
  if (!same) Follow(module, AlignLines(module.originalLines, lines), count);
}

void LineTracker::Follow(ModuleLines& module, const LineMap& map, int inputLines) {
  const std::vector<int> targets = TargetLines(map, inputLines);
  for (int handle : module.findings) {
    int& at = positions_[static_cast<std::size_t>(handle)];
    at = at >= 0 && at < inputLines ? targets[static_cast<std::size_t>(at)] : -1;
  }
  std::vector<LineSpan> origins;
  origins.reserve(map.size());
  const int known = static_cast<int>(module.origins.size());
  for (const LineSpan& span : map) {
    LineSpan origin;
    // An output line's origin is the hull of its input lines' known origins: inputs with {10,10}
    // and {11,12} give {10,12}; unknown inputs, and inputs past the known origins, are skipped.
    for (int in = span.first; span.Known() && in <= span.last && in < known; ++in) {
      const LineSpan& from = module.origins[static_cast<std::size_t>(in)];
      if (!from.Known()) continue;
      origin.first = origin.Known() ? std::min(origin.first, from.first) : from.first;
      origin.last = std::max(origin.last, from.last);
    }
    origins.push_back(origin);
  }
  module.origins = std::move(origins);
}

// The name stands on one of the user's lines the row came from: for a
// continued declaration, the physical line that holds it.
void LineTracker::Locate(ModuleLines& module, Finding& finding) {
  const int at = finding.line - 1;
  // The handle is the next index of positions_, so the handles of all modules share one table and
  // are not reused until Clear.
  finding.trace = static_cast<int>(positions_.size());
  positions_.push_back(at);
  module.findings.push_back(finding.trace);
  if (at < 0 || at >= static_cast<int>(module.origins.size())) return;
  const LineSpan& origin = module.origins[static_cast<std::size_t>(at)];
  if (!origin.Known()) return;
  // When no line of the span holds the name as a word, the span's first line is kept with no
  // column.
  finding.originalLine = origin.first + 1;
  for (int line = origin.first; line <= origin.last; ++line) {
    const int column = WordColumn(module.originalLines[static_cast<std::size_t>(line)], finding.name);
    if (column > 0) {
      finding.originalLine = line + 1;
      finding.column = column;
      return;
    }
  }
}

}  // namespace tallowmere
