#pragma once

#include <chrono>

namespace tallowmere {

// When a front end's events are due: about every 30 ms of a run's calls.
// Reading the clock costs as much as the work between two calls often does,
// so it is read every few calls: twice as many while they went by in well
// under half a millisecond, and every call again as soon as they got slow.
// Even calls that turn slow all at once wait at most 64 of them.
class EventsPace {
 public:
  // One call; true when the events are due now.
  bool Due() {
    if (++calls_ < stride_) return false;
    return DueOnClock();
  }
  // How many calls from now on return at once, before one reads the clock.
  int CallsBeforeClock() const { return stride_ - calls_ - 1; }
  void Skip(int calls) { calls_ += calls; }

 private:
  bool DueOnClock();

  std::chrono::steady_clock::time_point lastEvents_{};
  std::chrono::steady_clock::time_point lastClock_{};
  int calls_ = 0;
  int stride_ = 1;  // the clock is read every this many calls
};

}  // namespace tallowmere
