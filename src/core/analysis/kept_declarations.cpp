#include "core/analysis/kept_declarations.h"

#include "core/base/row_table.h"
#include "core/prepare/keep_annotation.h"

namespace tallowmere {

bool IsKept(const RowTable& rows, int r, std::string_view name, const AnalysisInput& input) {
  if (EndsWithKeepAnnotation(rows.Row(r))) return true;
  if (r > 0 && IsKeepAnnotationLine(rows.Row(r - 1))) return true;
  return input.keep != nullptr && input.keep->Holds(input.fileName, name);
}

}  // namespace tallowmere
