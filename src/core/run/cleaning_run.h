#pragma once

#include <span>

#include "core/run/stage_table.h"

namespace tallowmere {

class FrmTallowmere;

// The run over the whole project or the selected module, through the given
// stages (tests give stages of their own).
void ComDetectUnusedDeclarations_Click(FrmTallowmere& w, std::span<const Stage> stages = Stages());
void mnuOptionsDetect_Click(FrmTallowmere& w, std::span<const Stage> stages = Stages());
// Runs the enabled stages on the module of row index.
void CheckModule(FrmTallowmere& w, int index, std::span<const Stage> stages = Stages());

}  // namespace tallowmere
