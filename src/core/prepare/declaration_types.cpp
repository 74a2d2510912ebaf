/*
 * Fills the window's list of declaration keywords. The list holds the same entries in the same
 * order as kDeclarationTypes, with the longer forms first.
 */
#include "core/prepare/declaration_types.h"

#include <array>

#include "core/run/frm_tallowmere.h"

namespace tallowmere {

void IniDeclarationsType(FrmTallowmere& w) {
  static constexpr std::array<const char*, 25> kEntries = {
      "Private Declare Function",
      "Public Declare Function",
      "Private Declare Sub",
      "Public Declare Sub",
      "Private Property",
      "Private Function",
      "Declare Function",
      "Public Property",
      "Public Function",
      "Private Const",
      "Public Const",
      "Private Type",
      "Public Type",
      "Private Sub",
      "Declare Sub",
      "Public Sub",
      "Property",
      "Function",
      "Private",
      "Public",
      "Static",
      "Const",
      "Type",
      "Dim",
      "Sub",
  };
  w.Guard("IniDeclarationsType", [&] {
    // Clearing first means a repeated call leaves one copy of each entry, not a duplicate.
    w.ListVarType.Clear();
    for (const char* entry : kEntries) w.ListVarType.Append(entry);
  });
}

}  // namespace tallowmere
