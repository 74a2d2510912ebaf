// The window's option boxes as a run's options: the one place they are
// read, box by box.
#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "core/form/form_options.h"
#include "core/form/frm_tallowmere.h"

namespace tallowmere {
namespace {

// What a run does, as one comparable value: the scope with its row, the
// three analyses, remove, strip comments, format, error handlers.
using Work = std::tuple<RunScope, int, bool, bool, bool, bool, bool, bool, bool>;

Work WorkOf(const RunOptions& o) {
  return {o.scope,  o.module,        o.dim,    o.privates,     o.publics,
          o.remove, o.stripComments, o.format, o.errorHandlers};
}

constexpr RunScope kAll = RunScope::kEntireProject;
constexpr RunScope kOne = RunScope::kSelectedModule;

struct BoxesCase {
  const char* name;
  std::array<int, kCheckCount> boxes;  // as the stored options may hold them
  int moduleIndex;
  Work expected;
};

void PrintTo(const BoxesCase& c, std::ostream* out) { *out << c.name; }

class BoxesToOptions : public ::testing::TestWithParam<BoxesCase> {};

// Each box is read for itself; grayed (2), which stored options may hold, is
// not set.
TEST_P(BoxesToOptions, GiveTheseOptions) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  const BoxesCase& c = GetParam();
  // Check_Click ties the pairs together: the table's states are ones it
  // leaves as they are.
  for (int box = 0; box < kCheckCount; ++box) w.SetCheck(box, c.boxes[box]);
  for (int box = 0; box < kCheckCount; ++box) {
    ASSERT_EQ(w.Check(box), c.boxes[box]) << "box " << box << " did not hold";
  }
  w.state.ModuleIndex = static_cast<std::int16_t>(c.moduleIndex);
  EXPECT_EQ(WorkOf(RunOptionsOf(w)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxesToOptions,
    ::testing::Values(
        BoxesCase{"FirstStart",
                  {0, 1, 1, 1, 1, 0, 1, 1, 0, 1},
                  0,
                  {kOne, 0, true, true, true, false, false, true, true}},
        BoxesCase{"EntireProject",
                  {1, 0, 1, 1, 1, 0, 1, 1, 0, 1},
                  2,
                  {kAll, 2, true, true, true, false, false, true, true}},
        BoxesCase{"SelectedRow",
                  {0, 1, 0, 0, 1, 0, 1, 0, 0, 0},
                  3,
                  {kOne, 3, false, false, true, false, false, false, false}},
        BoxesCase{"RemoveAndStrip",
                  {1, 0, 1, 0, 0, 1, 0, 1, 1, 1},
                  0,
                  {kAll, 0, true, false, false, true, true, true, true}},
        BoxesCase{"GrayedIsNotSet",
                  {1, 0, 2, 1, 2, 0, 1, 2, 0, 2},
                  0,
                  {kAll, 0, false, true, false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The Options menu's choices and the window's own settings go with the boxes.
TEST(BoxesToOptions, TheWindowsOtherChoicesComeAlong) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.errorHandlers.kind = HandlerKind::kReraiseInClasses;
  std::string error;
  w.keepList = *KeepList::Parse("ExportLedger\n", error);
  w.ignoreSelfUses = true;
  w.ignoreMissing = true;
  w.layout = CodeLayout::kStructured;
  w.literalCounting = true;
  w.state.LineBreak = "\n";
  const RunOptions options = RunOptionsOf(w);
  EXPECT_EQ(options.handlers.kind, HandlerKind::kReraiseInClasses);
  EXPECT_TRUE(options.keepList.Holds("modTools.bas", "ExportLedger"));
  EXPECT_TRUE(options.ignoreSelfUses);
  EXPECT_TRUE(options.ignoreMissing);
  EXPECT_EQ(options.layout, CodeLayout::kStructured);
  EXPECT_TRUE(options.literalCounting);
  EXPECT_EQ(options.lineBreak, "\n");
}

}  // namespace
}  // namespace tallowmere
