#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

class FrmTallowmere;

// The module kind: the file name's last three characters, upper-cased.
std::string ModuleKind(std::string_view fileName);

// Empties ListObjects and adds the object the module kind stands for, whose
// event procedures are named after it (Class_Initialize, Form_Load...).
void StartObjectNames(FrmTallowmere& w, std::string_view kind);

// A line holding "Implements " adds the interface named after it: a
// qualified name (Lib.IFoo) adds its last part, since the members are
// implemented as IFoo_Method.
void AddImplementsObject(FrmTallowmere& w, std::string_view line);

// A user control's "Begin VB.UserControl " line adds the part from position
// 22 without the line's last character. Failure 5 for the bare keyword line.
void AddUserControlName(FrmTallowmere& w, std::string_view line);

}  // namespace tallowmere
