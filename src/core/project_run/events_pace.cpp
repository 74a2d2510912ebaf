/*
 * Reads the clock on the calls Due lets through, retunes the stride, and reports events due at
 * most every 30 ms.
 */
#include "core/project_run/events_pace.h"

namespace tallowmere {

bool EventsPace::DueOnClock() {
  calls_ = 0;
  const auto now = std::chrono::steady_clock::now();
  const auto spent = now - lastClock_;
  lastClock_ = now;
  // The stride adapts: 4 calls in 200 µs double it to 8, while 600 µs drop it to 1.
  if (spent > std::chrono::microseconds(500)) {
    stride_ = 1;
  } else if (spent < std::chrono::microseconds(250) && stride_ < 64) {
    stride_ *= 2;
  }
  if (now - lastEvents_ < std::chrono::milliseconds(30)) return false;
  lastEvents_ = now;
  return true;
}

}  // namespace tallowmere
