#pragma once

#include <string>
#include <vector>

namespace tallowmere {

// The row a module's name chooses (either program's --module): the row
// spelled exactly so, or else the one row equal to it in any letter case,
// or else the one row whose file name without its extension is (the name VB
// shows: "frm_do" for "Frm_Do.frm"), in any case.
struct ModuleChoice {
  int row = -1;         // -1 when no single row matches
  std::string problem;  // then what to tell the user, the rows listed
};

ModuleChoice ChooseModule(const std::vector<std::string>& rows, const std::string& name);

}  // namespace tallowmere
