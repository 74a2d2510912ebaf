// The window at 200 % scaling, as a high-resolution screen shows it: the
// counts still show in full.
#include <stdlib.h>

#include <QLabel>

#include "window/window_fixture.h"

namespace tallowmere {
namespace {

// Before the application object exists, which reads it once.
const bool kScaled = [] { return ::setenv("QT_SCALE_FACTOR", "2", 1) == 0; }();

using WindowScaled = WindowFixture;

TEST_F(WindowScaled, EveryCountUpToTenMillionShowsInFull) {
  ASSERT_TRUE(kScaled);
  auto window = MakeWindow();
  ASSERT_EQ(window->devicePixelRatio(), 2.0);
  for (int i = 0; i < kLabelCount; ++i) window->Model().SetLabel(i, "9999999");
  window->ProcessEvents();
  for (const char* name : {"LabDim", "LabUnusedDim", "LabPrivate", "LabUnusedPrivate", "LabPublic",
                           "LabUnusedPublic"}) {
    auto* label = Widget<QLabel>(*window, name);
    EXPECT_EQ(label->text(), "9999999");
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
        << name;
    EXPECT_GT(InkFromLeft(*label), 0) << name << " cuts its leading digits";
  }
}

}  // namespace
}  // namespace tallowmere
