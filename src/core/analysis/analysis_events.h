#pragma once

#include "core/form/stage_events.h"

namespace tallowmere {

// The analyses tell their counts, progress and failures as every stage does.
using AnalysisEvents = StageEvents;

}  // namespace tallowmere
