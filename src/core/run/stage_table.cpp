#include "core/run/stage_table.h"

#include <array>

#include "core/prepare/first_cleaning.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

const std::array kStages = {
    Stage{"First cleaning of [", -1, FirstCleaning, nullptr, nullptr},
};

}  // namespace

std::span<const Stage> Stages() { return kStages; }

}  // namespace tallowmere
