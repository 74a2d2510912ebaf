#pragma once

namespace tallowmere {

// The six counts a stage moves, by the label that shows each on the window,
// in their order there.
enum Label : int {
  kLabDim = 0,
  kLabUnusedDim,
  kLabPrivate,
  kLabUnusedPrivate,
  kLabPublic,
  kLabUnusedPublic,
};
inline constexpr int kLabelCount = 6;

}  // namespace tallowmere
