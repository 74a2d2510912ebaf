#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/base/row_table.h"

namespace tallowmere {

class StageEvents;

// Adds the object a header line names (a control, the form, a WithEvents
// variable) to the module's objects: the last word before one trailing
// blank. A failure is told to events as CheckObject's and the cleaning goes
// on.
void CheckObject(RowTable& objects, std::string_view line, StageEvents& events);

// A module-level line that declares a WithEvents variable ("Private",
// "Public" or "Dim", then "WithEvents", then the name; leading blanks and
// tabs, and several blanks or tabs between the words, allowed) adds the
// variable's name, unless an entry equals it: its handlers are named
// m_Timer_Tick and so on. Such declarations follow Option Explicit, so
// CheckObject never sees them. A line without a name adds nothing: an empty
// entry would make every procedure of the module an event handler.
void AddWithEventsObject(RowTable& objects, std::string_view line);

// True when the name contains, in any letter case, one of the module's
// objects: the procedure is then taken for an event
// handler.
bool IsEvent(std::span<const std::string> objects, const std::string& name);

}  // namespace tallowmere
