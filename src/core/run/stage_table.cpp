#include "core/run/stage_table.h"

#include <array>

#include "core/form/frm_tallowmere.h"
#include "core/steps/dim_step.h"
#include "core/steps/error_handlers_step.h"
#include "core/steps/first_cleaning_step.h"
#include "core/steps/format_step.h"
#include "core/steps/private_step.h"
#include "core/steps/public_step.h"

namespace tallowmere {
namespace {

const std::array kStages = {
    Stage{"First cleaning of [", -1, FirstCleaning, nullptr, nullptr, nullptr},
    Stage{"Searching Dim declarations in [", kCheckDim, nullptr, SearchDim, nullptr, ShowDimCounts},
    Stage{"Searching Private declarations in [", kCheckPrivate, nullptr, SearchPrivate, nullptr,
          ShowPrivateCounts},
    Stage{"Searching Public declarations in [", kCheckPublic, nullptr, SearchPublic, nullptr,
          ShowPublicCounts},
    Stage{"Formating Code in [", kFormatCode, nullptr, nullptr, FormatCode, nullptr},
    Stage{"Writing Error Handlers in [", kErrorHandlers, nullptr, nullptr, WriteErrorHandlers,
          nullptr},
};

}  // namespace

std::span<const Stage> Stages() { return kStages; }

}  // namespace tallowmere
