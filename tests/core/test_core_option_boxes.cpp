// The option boxes' click handling and enabling, the module list's click
// handling, and the boxes as a first start leaves them.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "core/run/module_names.h"
#include "support/box_log.h"
#include "support/temp_folder.h"
#include "support/form_run.h"

namespace tallowmere {
namespace {

using Values = std::array<int, kCheckCount>;

Values BoxValues(const FrmTallowmere& w) {
  Values values{};
  for (int i = 0; i < kCheckCount; ++i) values[static_cast<std::size_t>(i)] = w.Check(i);
  return values;
}

TEST(OptionBoxes, WindowStartsWithTheDesignedValuesAllDisabled) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  EXPECT_EQ(BoxValues(w), (Values{0, 1, 1, 1, 1, 0, 1, 1, 0, 0}));
  for (int i = 0; i < kCheckCount; ++i) EXPECT_FALSE(w.CheckEnabled(i)) << i;
  EXPECT_FALSE(w.RunButtonEnabled());
  EXPECT_FALSE(w.state.ChecksActive);
  EXPECT_EQ(w.state.RemoveUnusedChoice, 0);
}

TEST(OptionBoxes, FirstStartDefaultsLeaveSelectedModuleAndMarkFromTheWindow) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.ApplyFirstStartDefaults();
  EXPECT_EQ(BoxValues(w), (Values{0, 1, 1, 1, 1, 0, 1, 1, 0, 1}));
  EXPECT_EQ(w.state.RemoveUnusedChoice, 0);
  EXPECT_TRUE(w.Errors().empty());
  // Loading runs with the options inactive: the enabling is not touched.
  for (int i = 0; i < kCheckCount; ++i) EXPECT_FALSE(w.CheckEnabled(i)) << i;
}

// A sequence of box settings, as clicks or a stored-options load make them,
// and what the ten boxes read afterwards.
struct Sequence {
  const char* name;
  std::vector<std::pair<int, int>> sets;
  Values expected;
  int removeUnusedChoice;
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

class InterlockSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(InterlockSequence, EndsWithTheseValues) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.ApplyFirstStartDefaults();
  w.ChecksEnabled(true);
  for (auto [index, value] : GetParam().sets) w.SetCheck(index, value);
  EXPECT_EQ(BoxValues(w), GetParam().expected);
  EXPECT_EQ(w.state.RemoveUnusedChoice, GetParam().removeUnusedChoice);
  EXPECT_TRUE(w.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, InterlockSequence,
    ::testing::Values(
        Sequence{"EntireProjectClearsSelectedModule", {{0, 1}}, {1, 0, 1, 1, 1, 0, 1, 1, 0, 1}, 0},
        Sequence{
            "ClearingSelectedModuleSetsEntireProject", {{1, 0}}, {1, 0, 1, 1, 1, 0, 1, 1, 0, 1}, 0},
        Sequence{"SelectedModuleBackAgain", {{0, 1}, {1, 1}}, {0, 1, 1, 1, 1, 0, 1, 1, 0, 1}, 0},
        // A stored-options file holding 0 for both target boxes.
        Sequence{"StoredZeroZeroEndsWithEntireProject",
                 {{0, 0}, {1, 0}},
                 {1, 0, 1, 1, 1, 0, 1, 1, 0, 1},
                 0},
        Sequence{"StoredOneZero", {{0, 1}, {1, 0}}, {1, 0, 1, 1, 1, 0, 1, 1, 0, 1}, 0},
        Sequence{"RemoveClearsMark", {{5, 1}}, {0, 1, 1, 1, 1, 1, 0, 1, 0, 1}, 1},
        Sequence{"MarkClearsRemove", {{5, 1}, {6, 1}}, {0, 1, 1, 1, 1, 0, 1, 1, 0, 1}, 0},
        // Remove all comments forces remove on; clearing it gives back the
        // user's own choice.
        Sequence{"CommentsForceRemove", {{8, 1}}, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1}, 0},
        Sequence{
            "CommentsClearedRestoresMark", {{8, 1}, {8, 0}}, {0, 1, 1, 1, 1, 0, 1, 1, 0, 1}, 0},
        Sequence{"CommentsClearedKeepsChosenRemove",
                 {{5, 1}, {8, 1}, {8, 0}},
                 {0, 1, 1, 1, 1, 1, 0, 1, 0, 1},
                 1},
        Sequence{"MarkClearsComments", {{8, 1}, {6, 1}}, {0, 1, 1, 1, 1, 0, 1, 1, 0, 1}, 0},
        Sequence{"RemoveThenCommentsThenMark",
                 {{5, 1}, {8, 1}, {6, 1}},
                 {0, 1, 1, 1, 1, 0, 1, 1, 0, 1},
                 0},
        // Clearing remove sets mark, and mark clears remove all comments.
        Sequence{"RemoveClearedUnderCommentsClearsComments",
                 {{8, 1}, {5, 0}},
                 {0, 1, 1, 1, 1, 0, 1, 1, 0, 1},
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionBoxes, ValueTwoFailsInCheckClickWhereOneMinusItIsAssigned) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.ApplyFirstStartDefaults();
  w.SetCheck(kEntireProject, 2);  // 1 - 2 = -1 is no value for the other box
  EXPECT_EQ(w.Check(kEntireProject), 2);
  EXPECT_EQ(w.Check(kSelectedModule), 1);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "Check_Click");
  EXPECT_EQ(w.Errors()[0].number, 380);
  EXPECT_EQ(w.Errors()[0].description, "Invalid property value");
  ASSERT_EQ(w.Messages().size(), 0u);

  // The failure skips the rest of the handler: RemoveUnusedChoice keeps 0.
  w.SetCheck(kRemoveUnused, 2);
  EXPECT_EQ(w.Check(kRemoveUnused), 2);
  EXPECT_EQ(w.Check(kMarkAsComment), 1);
  EXPECT_EQ(w.state.RemoveUnusedChoice, 0);
  ASSERT_EQ(w.Errors().size(), 2u);
  EXPECT_EQ(w.Errors()[1].procedure, "Check_Click");

  // A grayed comments box is not 1: remove goes back to the stored choice.
  w.SetCheck(kRemoveComments, 2);
  EXPECT_EQ(w.Check(kRemoveUnused), 0);
  EXPECT_EQ(w.Check(kMarkAsComment), 1);
  EXPECT_EQ(w.Errors().size(), 2u);
}

TEST(OptionBoxes, ErrorBoxTextOfAFailedClick) {
  testing::BoxLog view;
  FrmTallowmere w(view);
  w.SetCheck(kSelectedModule, 2);
  ASSERT_EQ(view.boxes.size(), 1u);
  EXPECT_EQ(
      view.boxes[0],
      (testing::Shown{
          "Error 380 (Invalid property value) in procedure\r\n(Check_Click) of (frmTallowmere).",
          MessageIcon::kCritical, "Tallowmere"}));
}

TEST(OptionBoxes, AValueNoBoxTakesFailsAtTheSetter) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  for (int value : {-1, 3}) {
    try {
      w.SetCheck(kCheckDim, value);
      ADD_FAILURE() << value;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Number(), 380);
    }
  }
  EXPECT_EQ(w.Check(kCheckDim), 1);
}

TEST(OptionBoxes, RemoveAndMarkAreEnabledOnlyWithADeclarationCheck) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.ApplyFirstStartDefaults();
  w.ChecksEnabled(true);
  for (int i = 0; i < kCheckCount; ++i) EXPECT_TRUE(w.CheckEnabled(i)) << i;
  EXPECT_TRUE(w.RunButtonEnabled());
  EXPECT_TRUE(w.state.ChecksActive);

  w.SetCheck(kCheckDim, 0);
  w.SetCheck(kCheckPrivate, 0);
  EXPECT_TRUE(w.CheckEnabled(kRemoveUnused));
  w.SetCheck(kCheckPublic, 0);
  EXPECT_FALSE(w.CheckEnabled(kRemoveUnused));
  EXPECT_FALSE(w.CheckEnabled(kMarkAsComment));
  EXPECT_TRUE(w.CheckEnabled(kRemoveComments));

  // Any box click re-applies the rule, not only the three checks.
  w.SetCheck(kFormatCode, 0);
  EXPECT_FALSE(w.CheckEnabled(kRemoveUnused));
  w.SetCheck(kCheckPrivate, 1);
  EXPECT_TRUE(w.CheckEnabled(kRemoveUnused));
  EXPECT_TRUE(w.CheckEnabled(kMarkAsComment));

  // Enabling with all three clear leaves the pair disabled.
  w.SetCheck(kCheckPrivate, 0);
  w.ChecksEnabled(false);
  for (int i = 0; i < kCheckCount; ++i) EXPECT_FALSE(w.CheckEnabled(i)) << i;
  EXPECT_FALSE(w.RunButtonEnabled());
  EXPECT_FALSE(w.state.ChecksActive);
  w.ChecksEnabled(true);
  EXPECT_FALSE(w.CheckEnabled(kRemoveUnused));
  EXPECT_FALSE(w.CheckEnabled(kMarkAsComment));
  EXPECT_TRUE(w.CheckEnabled(kCheckDim));

  // While the options are inactive a click leaves the enabling alone.
  w.ChecksEnabled(false);
  w.SetCheck(kCheckDim, 1);
  EXPECT_FALSE(w.CheckEnabled(kRemoveUnused));
}

TEST(OptionBoxes, EmptyLabelsEmptiesAllSix) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  for (int label = 0; label < kLabelCount; ++label) w.SetLabelCount(label, label * 7);
  EXPECT_EQ(w.LabelText(kLabUnusedPublic), "35");
  w.EmptyLabels();
  for (int label = 0; label < kLabelCount; ++label) EXPECT_EQ(w.LabelText(label), "") << label;
}

// --- the module list's click handling ---------------------------------------

void FillList(FrmTallowmere& w, int rows) {
  for (int i = 0; i < rows; ++i) w.EditModules().AddItem("Module" + std::to_string(i) + ".bas");
}

TEST(ModuleListClick, WithSelectedModuleAClickSetsModuleIndex) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.ApplyFirstStartDefaults();
  FillList(w, 5);
  w.SelectRow(3);
  EXPECT_EQ(w.state.ModuleIndex, 3);
  EXPECT_EQ(w.ListModules().Selected(), 3);
  w.SelectRow(-1);
  EXPECT_EQ(w.state.ModuleIndex, -1);
}

TEST(ModuleListClick, WithEntireProjectAClickJumpsBackToModuleIndex) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.ApplyFirstStartDefaults();
  FillList(w, 5);
  w.SelectRow(1);
  w.SetCheck(kEntireProject, 1);
  w.SelectRow(4);
  EXPECT_EQ(w.ListModules().Selected(), 1);
  EXPECT_EQ(w.state.ModuleIndex, 1);
  EXPECT_TRUE(w.Errors().empty());
}

TEST(ModuleListClick, SelectingTheSelectedRowRunsNoClickHandling) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.ApplyFirstStartDefaults();
  FillList(w, 3);
  w.SelectRow(2);
  w.state.ModuleIndex = 0;
  w.SelectRow(2);
  EXPECT_EQ(w.state.ModuleIndex, 0);
}

// A one-module project opened while the entire project is the target and
// ModuleIndex still points past the new list: the list selects row 0, whose
// click handling cannot select row ModuleIndex.
TEST(ModuleListClick, SingleModuleProjectWithModuleIndexPastTheList) {
  testing::TempFolder temp;
  const std::string vbp = temp / "One.vbp";
  testing::WriteFile(vbp, testing::Crlf("Type=Exe\nModule=Main; Main.bas\nName=\"One\"\n"));
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.ApplyFirstStartDefaults();
  w.SetCheck(kEntireProject, 1);
  w.state.ModuleIndex = 3;
  GetModulesNames(testing::FormRun(w), vbp);
  ASSERT_EQ(w.ListModules().Count(), 1);
  EXPECT_EQ(w.ListModules().Selected(), 0);
  EXPECT_EQ(w.state.ModuleIndex, 3);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "ListModules_Click");
  EXPECT_EQ(w.Errors()[0].number, 380);
  // GetModulesNames itself went on to its end.
  EXPECT_EQ(w.Caption(), "Tallowmere");
}

}  // namespace
}  // namespace tallowmere
