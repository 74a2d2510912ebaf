/*
 * Adds the bounds checks to RowTable: appending past kMaxRows fails with overflow, and reading or
 * writing any index outside 0 to Count() - 1 fails as an invalid call.
 */
#include "core/base/row_table.h"

#include "core/base/failure.h"

namespace tallowmere {

void RowTable::Append(std::string row) {
  // The check comes before the push, so a full table keeps its kMaxRows rows.
  if (Count() >= kMaxRows) throw MakeFailure(VbError::kOverflow);
  rows_.push_back(std::move(row));
}

const std::string& RowTable::Row(int index) const {
  if (index < 0 || index >= Count()) throw MakeFailure(VbError::kInvalidCall);
  return rows_[static_cast<std::size_t>(index)];
}

void RowTable::SetRow(int index, std::string row) {
  if (index < 0 || index >= Count()) throw MakeFailure(VbError::kInvalidCall);
  rows_[static_cast<std::size_t>(index)] = std::move(row);
}

}  // namespace tallowmere
