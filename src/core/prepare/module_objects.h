#pragma once

#include <string>
#include <string_view>

#include "core/base/row_table.h"

namespace tallowmere {

// The module kind: the file name's last three characters, upper-cased.
std::string ModuleKind(std::string_view fileName);

// A module's objects are the names its event procedures begin with: the
// object its kind stands for, its controls, the interfaces it implements and
// its WithEvents variables. The first cleaning gathers them for the analyses
// of the same module; a list box held them, hence the table's row limit.

// Empties objects and adds the object the module kind stands for, whose
// event procedures are named after it (Class_Initialize, Form_Load...).
void StartObjectNames(RowTable& objects, std::string_view kind);

// A line holding "Implements " adds the interface named after it: a
// qualified name (Lib.IFoo) adds its last part, since the members are
// implemented as IFoo_Method.
void AddImplementsObject(RowTable& objects, std::string_view line);

// A user control's "Begin VB.UserControl " line adds the part from position
// 22 without the line's last character. Failure 5 for the bare keyword line.
void AddUserControlName(RowTable& objects, std::string_view line);

}  // namespace tallowmere
