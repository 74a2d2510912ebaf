#include "core/run/stage_table.h"

#include <array>

#include "core/prepare/first_cleaning.h"
#include "core/run/frm_tallowmere.h"
#include "core/transform/format_code.h"
#include "core/transform/write_error_handlers.h"

namespace tallowmere {
namespace {

const std::array kStages = {
    Stage{"First cleaning of [", -1, FirstCleaning, nullptr, nullptr},
    Stage{"Formating Code in [", kFormatCode, nullptr, FormatCode, nullptr},
    Stage{"Writing Error Handlers in [", kErrorHandlers, nullptr, WriteErrorHandlers, nullptr},
};

}  // namespace

std::span<const Stage> Stages() { return kStages; }

}  // namespace tallowmere
