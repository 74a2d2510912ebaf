#pragma once

#include <span>

#include "core/run/stage_table.h"

namespace tallowmere {

class FrmTallowmere;

// The run over the whole project or the selected module, through the given
// stages (tests give stages of their own). A run that repeats as rounds
// tells only in its first that the Public analysis cannot judge.
void ComDetectUnusedDeclarations_Click(FrmTallowmere& w, std::span<const Stage> stages = Stages(),
                                       bool tellNotJudged = true);
void mnuOptionsDetect_Click(FrmTallowmere& w, std::span<const Stage> stages = Stages());
// Runs the enabled stages on the module of row index.
void CheckModule(FrmTallowmere& w, int index, std::span<const Stage> stages = Stages());

}  // namespace tallowmere
