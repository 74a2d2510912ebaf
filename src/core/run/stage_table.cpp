#include "core/run/stage_table.h"

#include <array>

#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

const std::array<Stage, 0> kStages = {};

}  // namespace

std::span<const Stage> Stages() { return kStages; }

}  // namespace tallowmere
