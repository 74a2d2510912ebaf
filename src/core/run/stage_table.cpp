/*
 * Holds the fixed table of stages run on each module, in running order: first cleaning, the three
 * declaration searches, formatting, and error handlers. Each entry fills exactly one of its three
 * work functions. The first cleaning has no option and so always runs, and only the searches name
 * a label for their counts.
 */
#include "core/run/stage_table.h"

#include <array>

#include "core/steps/dim_step.h"
#include "core/steps/error_handlers_step.h"
#include "core/steps/first_cleaning_step.h"
#include "core/steps/format_step.h"
#include "core/steps/private_step.h"
#include "core/steps/public_step.h"

namespace tallowmere {
namespace {

// The first cleaning stays first because its objects feed the analyses after it.
const std::array kStages = {
    Stage{"First cleaning of [", nullptr, FirstCleaning, nullptr, nullptr, std::nullopt},
    Stage{"Searching Dim declarations in [", &RunOptions::dim, nullptr, SearchDim, nullptr,
          kLabDim},
    Stage{"Searching Private declarations in [", &RunOptions::privates, nullptr, SearchPrivate,
          nullptr, kLabPrivate},
    Stage{"Searching Public declarations in [", &RunOptions::publics, nullptr, SearchPublic,
          nullptr, kLabPublic},
    Stage{"Formating Code in [", &RunOptions::format, nullptr, nullptr, FormatCode, std::nullopt},
    Stage{"Writing Error Handlers in [", &RunOptions::errorHandlers, nullptr, nullptr,
          WriteErrorHandlers, std::nullopt},
};

}  // namespace

std::span<const Stage> Stages() { return kStages; }

}  // namespace tallowmere
