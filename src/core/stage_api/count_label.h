#pragma once

#include <array>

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

// The captions of the LabDec labels beside the counts.
inline constexpr std::array<const char*, kLabelCount> kLabelCaptions = {
    " Dim Declarations",     " Unused Dim Declarations",
    " Private Declarations", " Unused Private Declarations",
    " Public Declarations",  " Unused Public Declarations",
};

}  // namespace tallowmere
