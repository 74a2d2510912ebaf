#pragma once

#include <string>

namespace tallowmere {

class FrmTallowmere;

// Adds the object a header line names (a control, the form, a WithEvents
// variable) to ListObjects; may drop one trailing blank from the line.
void CheckObject(FrmTallowmere& w, std::string& line);

// True when the name contains, in any letter case, one of the module's
// object names: the procedure is then taken for an event handler.
bool IsEvent(FrmTallowmere& w, const std::string& name);

}  // namespace tallowmere
