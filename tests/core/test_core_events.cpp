#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/form/frm_tallowmere.h"

namespace tallowmere {
namespace {

class CountingFrontEnd : public SilentFrontEnd {
 public:
  void ProcessEvents() override { ++processed; }
  int processed = 0;
};

TEST(DoEvents, TheFirstCallLetsTheWindowProcessItsEvents) {
  CountingFrontEnd view;
  FrmTallowmere w(view);
  w.DoEvents();
  EXPECT_EQ(view.processed, 1);
}

// The clock is read only every few calls while calls are quick; a loop
// whose calls turn slow must still yield, not wait for many slow calls.
TEST(DoEvents, CallsThatTurnSlowStillYield) {
  CountingFrontEnd view;
  FrmTallowmere w(view);
  for (int i = 0; i < 100000; ++i) w.DoEvents();
  const int quick = view.processed;
  // 200 calls of at least a millisecond each: at least 200 ms, in which a
  // yield every 30 ms gives several.
  for (int i = 0; i < 200; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    w.DoEvents();
  }
  EXPECT_GE(view.processed - quick, 3);
}

}  // namespace
}  // namespace tallowmere
