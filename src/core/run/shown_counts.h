#pragma once

#include "core/form/frm_tallowmere.h"
#include "core/project_run/run_counts.h"

namespace tallowmere {

// The counts the window's labels show now.
RunCounts ShownCounts(const FrmTallowmere& w);

}  // namespace tallowmere
