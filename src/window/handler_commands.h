#pragma once

#include <string>

#include "core/project_run/handler_choice.h"

namespace tallowmere {

class FrmTallowmere;

// The Options menu's choice of error handler. The team's template is read
// and checked when chosen: a file that cannot be read or is malformed is
// refused with a message that names its line, and the choice stays as it
// was. False when refused.
bool ChooseHandlers(FrmTallowmere& w, HandlerKind kind, const std::string& templatePath = {});

// Before a run: the chosen template is read again, so that edits made to it
// since count, and a run never starts with one that became malformed (or
// one that a stored choice named and that is gone). False, after the
// message, when it cannot be used; true for a built-in, or when no handlers
// are to be added.
bool ReadChosenTemplate(FrmTallowmere& w);

}  // namespace tallowmere
