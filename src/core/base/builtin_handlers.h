#pragma once

#include "core/base/handler_template.h"

namespace tallowmere {

// The handler that reports the failure in a message box, in the words of the
// program's own error box: right where the user clicked.
const HandlerTemplate& BoxHandler();

// The handler that raises the failure again to the caller, with its number
// and description, after adding the procedure to Err.Source: a class's
// caller sees the errors it would have seen without the handler.
const HandlerTemplate& ReraiseHandler();

}  // namespace tallowmere
