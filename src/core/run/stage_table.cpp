#include "core/run/stage_table.h"

#include <array>

#include "core/analysis/dim_analysis.h"
#include "core/analysis/private_analysis.h"
#include "core/analysis/public_analysis.h"
#include "core/form/frm_tallowmere.h"
#include "core/prepare/first_cleaning.h"
#include "core/transform/format_code.h"
#include "core/transform/write_error_handlers.h"

namespace tallowmere {
namespace {

const std::array kStages = {
    Stage{"First cleaning of [", -1, FirstCleaning, nullptr, nullptr, nullptr},
    Stage{"Searching Dim declarations in [", kCheckDim, nullptr, SearchDim, nullptr,
          ShowDimCounts},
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
