#include "cli/run_position.h"

#include <algorithm>

#include "core/project_run/run_options.h"
#include "core/run/stage_table.h"

namespace tallowmere {
namespace {

// The stage whose opening the status text starts with, counted among the
// enabled stages (-1 for none); a scanning status is the Public analysis's.
int StageInHand(const RunOptions& options, std::string_view status, bool scanning, int& enabled) {
  enabled = 0;
  int inHand = -1;
  for (const Stage& stage : Stages()) {
    if (!stage.Enabled(options)) continue;
    const bool current =
        scanning ? stage.option == &RunOptions::publics : status.starts_with(stage.opening);
    if (current) inHand = enabled;
    ++enabled;
  }
  return inHand;
}

}  // namespace

RunPosition PositionOf(const RunOptions& options, int modules, int moduleRow,
                       std::string_view status, bool scanning, int progress) {
  RunPosition position;
  if (options.scope == RunScope::kEntireProject) {
    position.modules = std::max(1, modules);
    position.modulesDone = std::clamp<int>(moduleRow, 0, position.modules - 1);
  }
  const int inHand = StageInHand(options, status, scanning, position.stages);
  position.stages = std::max(1, position.stages);
  if (inHand >= 0) position.stagesDone = inHand;
  position.stagePercent = std::clamp(progress, 0, 100);
  return position;
}

int RunPercent(const RunPosition& p) {
  // In hundredths of a stage, so whole numbers carry it.
  const long long perModule = 100LL * p.stages;
  const long long done =
      perModule * p.modulesDone + 100LL * p.stagesDone + std::clamp(p.stagePercent, 0, 100);
  const long long whole = perModule * std::max(1, p.modules);
  return static_cast<int>(std::clamp(100 * done / whole, 0LL, 100LL));
}

int ShownShare::Next(const RunPosition& p) {
  const bool sameStage = shown_ >= 0 && p.modules == last_.modules &&
                         p.modulesDone == last_.modulesDone && p.stages == last_.stages &&
                         p.stagesDone == last_.stagesDone;
  const int percent = RunPercent(p);
  shown_ = sameStage ? std::max(shown_, percent) : percent;
  last_ = p;
  return shown_;
}

std::string OneLine(std::string_view text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line.push_back(c);
    } else if (c == '\n' || i + 1 >= text.size() || text[i + 1] != '\n') {
      // CR LF, a lone CR or a lone LF: one blank each.
      if (!line.empty() && line.back() != ' ') line.push_back(' ');
    }
  }
  return line;
}

}  // namespace tallowmere
