#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/stage_api/count_label.h"

namespace tallowmere {

// The six counts one run showed, in the labels' order; a count is empty when
// its analysis did not run.
struct RunCounts {
  std::array<std::optional<std::int32_t>, kLabelCount> values{};

  // The unused declarations of every kind together.
  std::int32_t Unused() const;
  bool operator==(const RunCounts&) const = default;
};

// The labels that count unused declarations, one per kind.
inline constexpr std::array<int, 3> kUnusedLabels = {kLabUnusedDim, kLabUnusedPrivate,
                                                     kLabUnusedPublic};

}  // namespace tallowmere
