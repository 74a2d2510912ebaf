#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "core/base/failure.h"
#include "core/stage_api/count_label.h"

namespace tallowmere {

// What a stage tells while it works, at the moments the window shows it: a
// count that moved, the progress after a line or a declaration, and a
// failure the stage goes on after. The run shows them on the form; a caller
// that wants only the result ignores them (NoEvents).
class StageEvents {
 public:
  virtual ~StageEvents() = default;
  // The count behind label moved by by.
  virtual void Counted(Label label, int by) = 0;
  // The window's events, after a row.
  virtual void DoEvents() = 0;
  // The window's events and the progress bar, after a line or a declaration.
  virtual void Progress(std::int64_t total, std::int64_t done) = 0;
  virtual void ResetProgress() = 0;
  // A part of the stage named procedure failed and gave nothing.
  virtual void Failed(const Failure& failure, std::string_view procedure) = 0;
};

class NoEvents : public StageEvents {
 public:
  void Counted(Label, int) override {}
  void DoEvents() override {}
  void Progress(std::int64_t, std::int64_t) override {}
  void ResetProgress() override {}
  void Failed(const Failure&, std::string_view) override {}
};

// Runs body as the original's procedure named procedure ran with its own
// error handler: a failure is reported and the procedure gives nothing.
// Returns false after a failure.
template <class Body>
bool Attempt(StageEvents& events, std::string_view procedure, Body&& body) {
  try {
    body();
    return true;
  } catch (const Failure& failure) {
    events.Failed(failure, procedure);
  } catch (const std::exception& error) {
    events.Failed(AsFailure(error), procedure);
  }
  return false;
}

}  // namespace tallowmere
