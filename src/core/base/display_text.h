#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// Text from the project (Windows-1252) made fit for a UTF-8 terminal, JSON
// or the window: valid UTF-8 stays as it is. Every front end shows project
// texts through this one decoder.
std::string DisplayText(std::string_view text);

}  // namespace tallowmere
