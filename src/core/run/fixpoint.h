#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/run/frm_tallowmere.h"

namespace tallowmere {

// The six counts one run showed, in the labels' order; a count is empty when
// its analysis did not run.
struct RunCounts {
  std::array<std::optional<std::int32_t>, kLabelCount> values{};

  // The unused declarations of every kind together.
  std::int32_t Unused() const;
  bool operator==(const RunCounts&) const = default;
};

// The counts the labels show now.
RunCounts ShownCounts(const FrmTallowmere& w);

inline constexpr int kMaxRounds = 10;

// Runs the cleaning run on the working copy again and again until a round
// finds nothing unused that an earlier round had not found already, or after
// maxRounds rounds, so that code only dead code used goes too. Gives each
// round's counts. Afterwards the findings hold every round's findings in
// order, and the labels show the declarations the first round found with the
// unused ones of all rounds together.
std::vector<RunCounts> RunUntilStable(FrmTallowmere& w, int maxRounds = kMaxRounds);

}  // namespace tallowmere
