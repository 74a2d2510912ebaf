/*
 * Builds the run's failure for the error and keeps the system's cause beside it.
 */
#include "core/files/file_failure.h"

#include <utility>

namespace tallowmere {

FileFailure::FileFailure(VbError error, std::string cause)
    : Failure(MakeFailure(error)), cause_(std::move(cause)) {}

}  // namespace tallowmere
