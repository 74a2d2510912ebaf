/*
 * Decides whether a declaration is kept, checking three things in turn: an annotation ending its
 * row, a lone annotation row just above, and the keep list.
 */
#include "core/analysis/kept_declarations.h"

#include "core/base/row_table.h"
#include "core/prepare/keep_annotation.h"

namespace tallowmere {

const char* KeptReason(const RowTable& rows, int r, std::string_view name,
                       const AnalysisInput& input) {
  if (EndsWithKeepAnnotation(rows.Row(r))) return kKeptByAnnotation;
  // Row 0 has no row above it to check.
  if (r > 0 && IsKeepAnnotationLine(rows.Row(r - 1))) return kKeptByAnnotation;
  if (input.keep != nullptr && input.keep->Holds(input.fileName, name)) return kKeptByList;
  return nullptr;
}

bool IsKept(const RowTable& rows, int r, std::string_view name, const AnalysisInput& input) {
  return KeptReason(rows, r, name, input) != nullptr;
}

}  // namespace tallowmere
