/*
 * Runs the CheckDimAnalysis invariant check on every libFuzzer input.
 */
#include "fuzz/checks/analysis_checks.h"
#include "fuzz/fuzz_target.h"

// A broken invariant or an uncaught exception aborts with its reason.
TALLOWMERE_FUZZ_TARGET(tallowmere::fuzz::CheckDimAnalysis)
