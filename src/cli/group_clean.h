#pragma once

#include <cstdio>
#include <string>

#include "cli/cli_request.h"

namespace tallowmere {

// Cleans every project of the group file the request names, one after the
// other, each into its own working copy (Clean_<folder> beside it, or a
// folder named after the project under workingFolder when one is given),
// every other project's modules, and --context's, counting as uses; then
// prints the group's reports. A project the group lists that cannot be read
// is named and fails the run, the others are still cleaned. The exit status.
int CleanGroup(const Request& request, const std::string& workingFolder, bool scratch,
               std::FILE* out, std::FILE* err, const std::string& version);

}  // namespace tallowmere
