#include "core/run/fixpoint.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/run/clean_project.h"
#include "core/run/stage_trace.h"

namespace tallowmere {
namespace {

bool SameDeclaration(const Finding& a, const Finding& b) {
  return std::tie(a.module, a.line, a.name, a.kind, a.verdict) ==
         std::tie(b.module, b.line, b.name, b.kind, b.verdict);
}

// True when the round judged something unused that no earlier round had: a
// mark always turns its row into a comment, so in mark mode a declaration
// found again means the mark did not take, and another round would only
// find it once more.
bool FoundSomethingNew(const std::vector<Finding>& earlier, const std::vector<Finding>& round) {
  return std::any_of(round.begin(), round.end(), [&](const Finding& finding) {
    if (finding.verdict != "unused") return false;
    return std::none_of(earlier.begin(), earlier.end(),
                        [&](const Finding& old) { return SameDeclaration(old, finding); });
  });
}

bool IsHandlersStage(const Stage& stage) { return stage.option == &RunOptions::errorHandlers; }

// The stages of a round, or of the pass after the last round.
std::vector<Stage> StagesWhere(std::span<const Stage> stages, bool errorHandlers) {
  std::vector<Stage> chosen;
  for (const Stage& stage : stages) {
    if (IsHandlersStage(stage) == errorHandlers) chosen.push_back(stage);
  }
  return chosen;
}

// The first round's declarations with the unused ones of all rounds.
RunCounts Combined(const std::vector<RunCounts>& rounds) {
  RunCounts combined = rounds.front();
  for (int label : kUnusedLabels) {
    auto& value = combined.values[static_cast<std::size_t>(label)];
    if (!value) continue;
    for (std::size_t r = 1; r < rounds.size(); ++r) {
      value = *value + rounds[r].values[static_cast<std::size_t>(label)].value_or(0);
    }
  }
  return combined;
}

}  // namespace

RunResult CleanUntilStable(const RunOptions& options, Project& project, const RunContext& context,
                           RunEvents& events, int maxRounds, std::span<const Stage> stages) {
  // An error handler's message names its procedure, which then counts as a
  // use of it: handlers go in once, after the last round, or a procedure that
  // lost its only caller in one round would never be found in the next.
  const std::vector<Stage> roundStages = StagesWhere(stages, false);
  const std::vector<Stage> lastStages = StagesWhere(stages, true);
  RunResult all;
  while (static_cast<int>(all.rounds.size()) < std::max(maxRounds, 1)) {
    RunResult round =
        CleanProject(options, project, context, events, roundStages, all.rounds.empty());
    all.AppendRecords(round);
    all.stopped = round.stopped;
    all.counters = round.counters;
    all.rounds.push_back(round.counts);
    const bool progress = round.counts.Unused() > 0 && FoundSomethingNew(all.findings, round.findings);
    // A kept declaration is judged again each round: it is reported once.
    for (const Finding& finding : round.findings) {
      if (finding.Kept() &&
          std::any_of(all.findings.begin(), all.findings.end(),
                      [&](const Finding& old) { return SameDeclaration(old, finding); })) {
        continue;
      }
      all.findings.push_back(finding);
    }
    if (!progress || round.stopped) break;
  }
  if (!lastStages.empty() && options.errorHandlers && !all.stopped) {
    RunResult last = CleanProject(options, project, context, events, lastStages, false);
    all.AppendRecords(last);
    all.stopped = last.stopped;
    all.counters = last.counters;
    // The procedures it left without a handler.
    all.findings.insert(all.findings.end(), last.findings.begin(), last.findings.end());
  }
  UpdateWorkingLines(project, all.findings);
  all.counts = Combined(all.rounds);
  for (int label = 0; label < kLabelCount; ++label) {
    events.ShowCount(static_cast<Label>(label), all.counts.values[static_cast<std::size_t>(label)]);
  }
  return all;
}

}  // namespace tallowmere
