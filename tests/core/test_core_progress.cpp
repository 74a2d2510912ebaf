#include <gtest/gtest.h>

#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

struct ProgressCase {
  long long total, done;
  int value;
  const char* caption;
};

class SetProgressBarTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(SetProgressBarTest, RoundsHalfToEvenAndCaps) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  const auto& c = GetParam();
  w.SetProgressBar(c.total, c.done);
  EXPECT_EQ(w.ProgressValue(), c.value);
  EXPECT_EQ(w.Caption(), c.caption);
  EXPECT_TRUE(w.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SetProgressBarTest,
                         ::testing::Values(ProgressCase{200, 100, 50, "Tallowmere - 50 %"},
                                           ProgressCase{8, 1, 12, "Tallowmere - 12 %"},
                                           ProgressCase{8, 3, 38, "Tallowmere - 38 %"},
                                           ProgressCase{200, 85, 42, "Tallowmere - 42 %"},
                                           ProgressCase{200, 87, 44, "Tallowmere - 44 %"},
                                           ProgressCase{10, 12, 100, "Tallowmere - 100 %"},
                                           ProgressCase{10, 0, 0, "Tallowmere - 0 %"},
                                           // Fits 16 bits, then capped at Max.
                                           ProgressCase{1, 327, 100, "Tallowmere - 100 %"},
                                           // Below 0 is not clamped.
                                           ProgressCase{10, -1, -10, "Tallowmere - -10 %"}));

TEST(SetProgressBarFailures, ZeroTotalAndOverflowShowTheBoxAndKeepTheBar) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.SetProgressBar(8, 3);
  w.SetProgressBar(0, 5);
  w.SetProgressBar(1, 400);      // 40000 does not fit 16 bits
  w.SetProgressBar(200, 65535);  // 32767.5 rounds to the even 32768
  ASSERT_EQ(w.Errors().size(), 3u);
  EXPECT_EQ(w.Errors()[2].number, 6);
  EXPECT_EQ(w.Errors()[0].procedure, "SetProgressBar");
  EXPECT_EQ(w.Errors()[0].number, 11);
  EXPECT_EQ(w.Errors()[0].description, "Division by zero");
  EXPECT_EQ(w.Errors()[1].number, 6);
  EXPECT_EQ(w.Errors()[1].description, "Overflow");
  EXPECT_EQ(w.ProgressValue(), 38);
  EXPECT_EQ(w.Caption(), "Tallowmere - 38 %");
}

}  // namespace
}  // namespace tallowmere
