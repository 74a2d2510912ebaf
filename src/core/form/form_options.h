#pragma once

#include "core/project_run/run_options.h"

namespace tallowmere {

class FrmTallowmere;

// What a run started from the window does: its option boxes (a box counts
// when it is set, 1) and the choices of its Options menu, as they stand.
// The one place the boxes become a run's options; the interlocks between
// the boxes are the form's own (Check_Click).
RunOptions RunOptionsOf(const FrmTallowmere& w);

}  // namespace tallowmere
