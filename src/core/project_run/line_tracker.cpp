#include "core/project_run/line_tracker.h"

#include <algorithm>

#include "core/stage_api/finding.h"
#include "core/project/line_source.h"

namespace tallowmere {
namespace {

// The two texts hold the same lines, whatever ends them.
bool SameLines(std::string_view a, std::string_view b) {
  LineSource left(a);
  LineSource right(b);
  while (!left.AtEnd() && !right.AtEnd()) {
    if (left.ReadLine() != right.ReadLine()) return false;
  }
  return left.AtEnd() && right.AtEnd();
}

// A stage's own map fits its texts: a line for each line it wrote, each
// from lines of its input.
bool Fits(const LineMap& map, int beforeLines, int afterLines) {
  if (static_cast<int>(map.size()) != afterLines) return false;
  return std::all_of(map.begin(), map.end(), [&](const LineSpan& span) {
    return !span.Known() || (span.first <= span.last && span.last < beforeLines);
  });
}

}  // namespace

void LineTracker::Clear() {
  modules_.clear();
  lastModule_.clear();
  lastText_.reset();
  lastLines_ = 0;
  positions_.clear();
  origins_.clear();
  placed_.clear();
  stageMap_.reset();
}

void LineTracker::Advance(const std::string& name, const Text& before, const Text& after,
                          std::span<Finding> judged, const OriginalReader& readOriginal) {
  ModuleLines& module = modules_[name];
  const bool known =
      name == lastModule_ && lastText_ && (lastText_ == before || *lastText_ == *before);
  const int lines = known ? lastLines_ : CountLines(*before);
  if (!module.text) {
    Start(module, *before, lines, readOriginal);
  } else if (module.text != before && *module.text != *before) {
    // Changed between runs, by the user or another program.
    const std::vector<std::string_view> last = SplitLines(*module.text);
    Follow(module, AlignLines(last, SplitLines(*before)), static_cast<int>(last.size()));
  }
  for (Finding& finding : judged) Locate(module, finding);
  const bool same = before == after || *before == *after;
  const int afterLines = same ? lines : CountLines(*after);
  LineMap map = same ? IdentityMap(lines) : StageMap(*before, lines, *after, afterLines);
  stageMap_.reset();
  Follow(module, map, lines);
  module.text = after;
  lastModule_ = name;
  lastText_ = after;
  lastLines_ = afterLines;
}

// The stage's own map when it gave one that fits; otherwise the two texts
// aligned (a stage that tells nothing, or a text changed behind its back).
LineMap LineTracker::StageMap(const std::string& before, int beforeLines, const std::string& after,
                              int afterLines) {
  if (stageMap_ && Fits(*stageMap_, beforeLines, afterLines)) return std::move(*stageMap_);
  return AlignLines(SplitLines(before), SplitLines(after));
}

int LineTracker::WorkingLine(const Finding& finding) const {
  if (finding.trace < 0 || finding.trace >= static_cast<int>(positions_.size())) return 0;
  return positions_[static_cast<std::size_t>(finding.trace)] + 1;
}

void LineTracker::Start(ModuleLines& module, const std::string& text, int lines,
                        const OriginalReader& readOriginal) {
  const std::string original = readOriginal().value_or("");
  if (SameLines(original, text)) {
    module.origins = IdentityMap(lines);
    return;
  }
  const std::vector<std::string_view> originalLines = SplitLines(original);
  const int count = static_cast<int>(originalLines.size());
  module.origins = IdentityMap(count);
  Follow(module, AlignLines(originalLines, SplitLines(text)), count);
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

// Notes the user's lines the finding's row came from; the name's own line
// among them is found once the run is over (PlaceInOriginals).
void LineTracker::Locate(ModuleLines& module, Finding& finding) {
  const int at = finding.line - 1;
  finding.trace = static_cast<int>(positions_.size());
  positions_.push_back(at);
  module.findings.push_back(finding.trace);
  LineSpan origin;
  if (at >= 0 && at < static_cast<int>(module.origins.size())) {
    origin = module.origins[static_cast<std::size_t>(at)];
  }
  origins_.push_back(origin);
  placed_.push_back(!origin.Known());
  if (origin.Known()) finding.originalLine = origin.first + 1;
}

// The name stands on one of the user's lines the row came from: for a
// continued declaration, the physical line that holds it.
void LineTracker::PlaceInOriginals(std::span<Finding> findings,
                                   const OriginalsReader& readOriginal) {
  std::map<std::string, std::vector<Finding*>> byModule;
  for (Finding& finding : findings) {
    const auto handle = static_cast<std::size_t>(finding.trace);
    if (finding.trace < 0 || handle >= placed_.size() || placed_[handle]) continue;
    byModule[finding.module].push_back(&finding);
  }
  for (auto& [module, waiting] : byModule) {
    const std::string original = readOriginal(module).value_or("");
    const std::vector<std::string_view> lines = SplitLines(original);
    const int count = static_cast<int>(lines.size());
    for (Finding* finding : waiting) {
      const auto handle = static_cast<std::size_t>(finding->trace);
      placed_[handle] = true;
      const LineSpan origin = origins_[handle];
      finding->originalLine = origin.first + 1;
      for (int line = origin.first; line <= origin.last && line < count; ++line) {
        const int column = WordColumn(lines[static_cast<std::size_t>(line)], finding->name);
        if (column > 0) {
          finding->originalLine = line + 1;
          finding->column = column;
          break;
        }
      }
    }
  }
}

}  // namespace tallowmere
