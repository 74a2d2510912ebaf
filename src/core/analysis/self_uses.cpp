#include "core/analysis/self_uses.h"

#include <array>
#include <string_view>

#include "core/analysis/usage_test.h"
#include "core/base/procedure_boundaries.h"
#include "core/base/row_table.h"

namespace tallowmere {
namespace {

// Whether the row is a procedure's heading: its scope and Static words
// aside, it begins with Sub, Function or Property.
bool IsProcedureHeading(std::string_view row) {
  constexpr std::array<std::string_view, 5> kModifiers = {"Private ", "Public ", "Friend ",
                                                          "Global ", "Static "};
  constexpr std::array<std::string_view, 3> kProcedures = {"Sub ", "Function ", "Property "};
  const auto first = row.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  row.remove_prefix(first);
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (std::string_view modifier : kModifiers) {
      if (row.starts_with(modifier)) {
        row.remove_prefix(modifier.size());
        stripped = true;
      }
    }
  }
  for (std::string_view procedure : kProcedures) {
    if (row.starts_with(procedure)) return true;
  }
  return false;
}

}  // namespace

void LeaveOutSelfUses(const RowTable& rows, const Declarations& declared, std::vector<int>& uses) {
  for (std::size_t d = 0; d < declared.names.size() && d < uses.size(); ++d) {
    const int heading = declared.rows[d];
    // A heading that holds its own end line ("Sub A(): End Sub") has no body.
    if (!IsProcedureHeading(rows.Row(heading)) || ProcedureEnd(rows.Row(heading))) continue;
    for (int r = heading + 1; r < rows.Count(); ++r) {
      const std::string& row = rows.Row(r);
      if (ProcedureEnd(row)) break;
      if (IsVarTrue(row, declared.names[d])) --uses[d];
    }
  }
}

}  // namespace tallowmere
