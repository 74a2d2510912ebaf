#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tallowmere {

class FrmTallowmere;

// Adds the object a header line names (a control, the form, a WithEvents
// variable) to ListObjects; may drop one trailing blank from the line.
void CheckObject(FrmTallowmere& w, std::string& line);

// A module-level line that begins (after any leading blanks) with "Private
// WithEvents ", "Public WithEvents " or "Dim WithEvents " adds the variable's
// name, unless an entry equals it: its handlers are named m_Timer_Tick and so
// on. Such declarations follow Option Explicit, so CheckObject never sees
// them.
void AddWithEventsObject(FrmTallowmere& w, std::string_view line);

// True when the name contains, in any letter case, one of the module's
// object names (ListObjects): the procedure is then taken for an event
// handler.
bool IsEvent(std::span<const std::string> objects, const std::string& name);

}  // namespace tallowmere
