#pragma once

#include <string>
#include <variant>

#include "core/base/handler_template.h"

namespace tallowmere {

// The team's template read from path, or the message that refuses it: the
// file that cannot be read, with the cause, or the line of the fault. Both
// front ends read it before a run, so a run never starts with a bad handler.
std::variant<HandlerTemplate, std::string> ReadHandlerTemplate(const std::string& path);

}  // namespace tallowmere
