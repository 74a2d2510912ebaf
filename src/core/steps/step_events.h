#pragma once

#include <cstdint>
#include <string_view>

#include "core/stage_api/stage_events.h"

namespace tallowmere {

class ProjectRun;

// A stage's events told on through its run, as the original's procedures
// showed them: each count in its label at once, the window's events and the
// progress bar after each step, a failure in the procedure error box.
class StepEvents : public StageEvents {
 public:
  explicit StepEvents(ProjectRun& run) : run_(run) {}
  void Counted(Label label, int by) override;
  void DoEvents() override;
  void Progress(std::int64_t total, std::int64_t done) override;
  void ResetProgress() override;
  void Failed(const Failure& failure, std::string_view procedure) override;

 private:
  ProjectRun& run_;
};

}  // namespace tallowmere
