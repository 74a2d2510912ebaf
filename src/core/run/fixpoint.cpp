#include "core/run/fixpoint.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "core/run/cleaning_run.h"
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

// The stages of a round, or of the pass after the last round.
std::vector<Stage> StagesWhere(std::span<const Stage> stages, bool errorHandlers) {
  std::vector<Stage> chosen;
  for (const Stage& stage : stages) {
    if ((stage.check == kErrorHandlers) == errorHandlers) chosen.push_back(stage);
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

void ShowCounts(FrmTallowmere& w, const RunCounts& counts) {
  for (int label = 0; label < kLabelCount; ++label) {
    const auto& value = counts.values[static_cast<std::size_t>(label)];
    w.SetLabel(label, value ? std::to_string(*value) : std::string());
  }
}

}  // namespace

std::vector<RunCounts> RunUntilStable(FrmTallowmere& w, int maxRounds,
                                      std::span<const Stage> stages) {
  // An error handler's message names its procedure, which then counts as a
  // use of it: handlers go in once, after the last round, or a procedure that
  // lost its only caller in one round would never be found in the next.
  const std::vector<Stage> roundStages = StagesWhere(stages, false);
  const std::vector<Stage> lastStages = StagesWhere(stages, true);
  std::vector<RunCounts> rounds;
  std::vector<Finding> findings;
  while (static_cast<int>(rounds.size()) < std::max(maxRounds, 1)) {
    ComDetectUnusedDeclarations_Click(w, roundStages, rounds.empty());
    rounds.push_back(ShownCounts(w));
    const bool progress = rounds.back().Unused() > 0 && FoundSomethingNew(findings, w.findings);
    // A kept declaration is judged again each round: it is reported once.
    for (const Finding& finding : w.findings) {
      if (finding.Kept() && std::any_of(findings.begin(), findings.end(), [&](const Finding& old) {
            return SameDeclaration(old, finding);
          })) {
        continue;
      }
      findings.push_back(finding);
    }
    if (!progress || w.LastRunStopped()) break;
  }
  if (!lastStages.empty() && w.Check(kErrorHandlers) == 1 && !w.LastRunStopped()) {
    ComDetectUnusedDeclarations_Click(w, lastStages, false);
    // The procedures it left without a handler.
    findings.insert(findings.end(), w.findings.begin(), w.findings.end());
  }
  w.findings = std::move(findings);
  UpdateWorkingLines(w);
  ShowCounts(w, Combined(rounds));
  return rounds;
}

}  // namespace tallowmere
