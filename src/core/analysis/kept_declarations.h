#pragma once

#include <string_view>

#include "core/analysis/analysis_result.h"

namespace tallowmere {

class RowTable;

// Whether the user keeps the declaration of the name at row r, whatever the
// analyses count: a keep annotation ends the row or stands alone on the row
// right above it, or the keep list holds the name.
bool IsKept(const RowTable& rows, int r, std::string_view name, const AnalysisInput& input);
// The same, with why: kKeptByAnnotation or kKeptByList; nullptr when the
// declaration is not kept.
const char* KeptReason(const RowTable& rows, int r, std::string_view name,
                       const AnalysisInput& input);

// A declaration kept so is reported with this verdict, and counted neither
// unused nor made private.
inline constexpr const char* kKeptVerdict = "kept";

}  // namespace tallowmere
