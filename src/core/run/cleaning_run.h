#pragma once

#include <span>
#include <vector>

#include "core/project_run/run_counts.h"
#include "core/run/fixpoint.h"
#include "core/run/stage_table.h"

namespace tallowmere {

class FrmTallowmere;

// The window's run button and menu item: the run of the window's project
// with the options its boxes give, shown on the window (tests give stages of
// their own). A selected-module run with no row selected asks for one.
void ComDetectUnusedDeclarations_Click(FrmTallowmere& w, std::span<const Stage> stages = Stages());
void mnuOptionsDetect_Click(FrmTallowmere& w, std::span<const Stage> stages = Stages());

// The window's project cleaned until stable with the options its boxes
// give; each round's counts.
std::vector<RunCounts> RunUntilStable(FrmTallowmere& w, int maxRounds = kMaxRounds,
                                      std::span<const Stage> stages = Stages());

}  // namespace tallowmere
