#pragma once

#include <string>

#include "core/base/failure.h"

namespace tallowmere {

// A failure of the file system: the run's number and description, and the
// system's own words for the cause, for messages that say what went wrong.
class FileFailure : public Failure {
 public:
  FileFailure(VbError error, std::string cause);
  const std::string& Cause() const { return cause_; }

 private:
  std::string cause_;
};

#ifndef _WIN32
// Raises the failure that matches errno after a failed file operation.
[[noreturn]] void ThrowFileFailure(int error);
#endif

}  // namespace tallowmere
