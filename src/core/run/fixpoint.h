#pragma once

#include <span>

#include "core/project_run/project_run.h"
#include "core/run/stage_table.h"

namespace tallowmere {

inline constexpr int kMaxRounds = 10;

// Runs the cleaning run on the working copy again and again until a round
// finds nothing unused that an earlier round had not found already, or after
// maxRounds rounds, so that code only dead code used goes too. The result
// holds each round's counts, every round's findings in order, then those of the error
// handlers, which go in once after the last round, and every box
// shown; its counts, which the labels show at the end, are the declarations
// the first round found with the unused ones of all rounds together.
RunResult CleanUntilStable(const RunOptions& options, Project& project, const RunContext& context,
                           RunEvents& events, int maxRounds = kMaxRounds,
                           std::span<const Stage> stages = Stages());

}  // namespace tallowmere
