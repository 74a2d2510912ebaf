#pragma once

// Every fuzz target's invariant check by the target's name, for the test that
// replays the seed corpus and the inputs the fuzzers once broke.

#include <array>
#include <string_view>

#include "fuzz/checks/analysis_checks.h"
#include "fuzz/checks/prepare_checks.h"
#include "fuzz/checks/project_checks.h"
#include "fuzz/checks/transform_checks.h"

namespace tallowmere::fuzz {

struct NamedCheck {
  const char* target;
  void (*check)(std::string_view input);
};

inline constexpr std::array<NamedCheck, 9> kChecks = {{
    {"first_cleaning", CheckFirstCleaning},
    {"verify_line", CheckVerifyLine},
    {"usage_test", CheckUsageTest},
    {"dim_analysis", CheckDimAnalysis},
    {"private_analysis", CheckPrivateAnalysis},
    {"public_analysis", CheckPublicAnalysis},
    {"formatter", CheckFormatter},
    {"error_handlers", CheckErrorHandlers},
    {"project_file", CheckProjectFile},
}};

}  // namespace tallowmere::fuzz
