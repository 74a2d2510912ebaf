#pragma once

#include <span>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "core/run/run_counts.h"
#include "core/run/stage_table.h"

namespace tallowmere {

inline constexpr int kMaxRounds = 10;

// Runs the cleaning run on the working copy again and again until a round
// finds nothing unused that an earlier round had not found already, or after
// maxRounds rounds, so that code only dead code used goes too. Gives each
// round's counts. Afterwards the findings hold every round's findings in
// order, then those of the error handlers, which go in once after the last
// round, and the labels show the declarations the first round found with the
// unused ones of all rounds together.
std::vector<RunCounts> RunUntilStable(FrmTallowmere& w, int maxRounds = kMaxRounds,
                                      std::span<const Stage> stages = Stages());

}  // namespace tallowmere
