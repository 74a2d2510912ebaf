#pragma once

namespace tallowmere {

// "0.1.0", or "0.1.0 (git 0fdb390-dirty)" when built from a checkout.
const char* VersionText();

}  // namespace tallowmere
