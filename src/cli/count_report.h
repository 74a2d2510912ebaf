#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "core/project_run/run_counts.h"

namespace tallowmere {

// The six counts as JSON: {"dim": N, "unused_dim": N, ...}, null for a count
// whose analysis did not run. "counts" and every round use it.
nlohmann::ordered_json CountsJson(const RunCounts& counts);

// The six counts as the window labels them, one line each, "-" for a count
// whose analysis did not run.
std::string CountLines(const RunCounts& counts);

// "Round 1: Dim 8 (3 unused), Private 26 (8 unused), Public -".
std::string RoundLine(std::size_t round, const RunCounts& counts);

}  // namespace tallowmere
