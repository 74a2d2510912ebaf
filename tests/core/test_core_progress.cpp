#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"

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

// A view that draws on each change of the progress display: it is told only
// when what it would draw moves, as it last saw it.
class ProgressLog : public SilentFrontEnd {
 public:
  void ModelChanged(Change what) override {
    if (what == Change::kCaption) captions.push_back(w->Caption());
  }
  const FrmTallowmere* w = nullptr;
  std::vector<std::string> captions;
};

TEST(ProgressDisplay, AViewIsToldOnlyWhenTheShownValueMoves) {
  ProgressLog view;
  FrmTallowmere w(view);
  view.w = &w;
  const auto flush = [&] { w.MsgBox("", MessageIcon::kNone, ""); };
  w.ResetProgress();  // as the view saw it at first
  w.SetProgressBar(2, 1);
  w.ResetProgress();  // back before the view was told of the move
  flush();
  EXPECT_TRUE(view.captions.empty());
  w.SetProgressBar(2, 1);
  flush();
  w.SetProgressBar(4, 2);  // the same value
  flush();
  w.SetProgressBar(4, 3);
  w.SetProgressBar(4, 2);  // and back again before the view is told
  flush();
  EXPECT_EQ(view.captions, std::vector<std::string>{"Tallowmere - 50 %"});
  w.ResetProgress();
  EXPECT_EQ(view.captions.back(), "Tallowmere");
  EXPECT_EQ(w.ProgressValue(), 0);
  w.SetProgressBar(4, 0);  // the value stays, the caption shows it now
  flush();
  EXPECT_EQ(view.captions,
            (std::vector<std::string>{"Tallowmere - 50 %", "Tallowmere", "Tallowmere - 0 %"}));
  ProgressLog next;
  next.w = &w;
  w.SetView(next);  // a new view is told of the display as it stands
  w.ResetProgress();
  EXPECT_EQ(next.captions, std::vector<std::string>{"Tallowmere"});
}

}  // namespace
}  // namespace tallowmere
