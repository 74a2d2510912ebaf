// The window's commands by real clicks and keys: opening, the option
// interlocks, the module list, the run, and closing during a run.

#include <gmock/gmock.h>

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <functional>
#include <span>
#include <thread>

#include "core/form/form_options.h"
#include "core/files/folder_handle.h"
#include "core/run/cleaning_run.h"
#include "core/run/unattended_front_end.h"
#include "core/project_run/project_run.h"
#include "window/window_fixture.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

using WindowCommands = WindowFixture;

// Object names of the count labels, in label-index order, so kCounts[i] is the label that
// EngineLabels' entry i and a stage's counts index refer to. As the tests below read them, a stage
// whose counts is kLabPrivate fills LabPrivate and LabUnusedPrivate.
const char* const kCounts[kLabelCount] = {"LabDim",           "LabUnusedDim", "LabPrivate",
                                          "LabUnusedPrivate", "LabPublic",    "LabUnusedPublic"};

TEST_F(WindowCommands, OpeningShowsTheModulesAndEnablesTheOptions) {
  auto window = MakeWindowWithProject();
  EXPECT_EQ(Widget<QLabel>(*window, "LabModules")->text(), "Modules in [Billing.vbp] project.");
  auto* list = Widget<QListWidget>(*window, "ListModules");
  // The widget list must mirror the model's ListModules row for row, in both count and text.
  ASSERT_EQ(list->count(), window->Model().ListModules().Count());
  for (int i = 0; i < list->count(); ++i) {
    EXPECT_EQ(list->item(i)->text().toStdString(), window->Model().ListModules().Row(i));
  }
  EXPECT_EQ(list->item(4)->text(), "Tools.bas") << "a module from another folder by its bare name";
  EXPECT_EQ(Enabled(*window), std::vector<bool>(kCheckCount, true));
  EXPECT_TRUE(Widget<QWidget>(*window, "ComDetectUnusedDeclarations")->isEnabled());
  // A successful open leaves no status text and no busy cursor behind.
  EXPECT_EQ(Widget<QLabel>(*window, "LabInfo")->text(), "");
  EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(messages.empty());

  // Ctrl+O, then cancelling the dialog: the open project stays usable.
  chosen.reset();
  // With chosen reset, the open dialog returns no file, which the window treats as a cancel; the
  // list still holds the project's 5 modules.
  QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(list->count(), 5);
  EXPECT_EQ(Enabled(*window), std::vector<bool>(kCheckCount, true));
  EXPECT_TRUE(messages.empty());
}

// A project kept in version control rarely has its workspace file, which is
// each user's own: opening goes on without a box and says so in the status
// line.
TEST_F(WindowCommands, AMissingWorkspaceFileIsNotedOnTheStatusLine) {
  chosen = CopyExample();
  // CopyExample returns the path of the copied .vbp; its .vbw twin is deleted before the window
  // ever sees the project.
  fs::remove(fs::path(*chosen).replace_extension(".vbw"));
  auto window = MakeWindow();
  QTest::mouseClick(Widget<QWidget>(*window, "ComOpenVBP"), Qt::LeftButton);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Widget<QLabel>(*window, "LabInfo")->text(),
            "Opened without a workspace file: Billing.vbw is not beside the project.");
  EXPECT_EQ(window->Model().ListModules().Count(), 5);
  EXPECT_EQ(Enabled(*window), std::vector<bool>(kCheckCount, true));
}

TEST_F(WindowCommands, CancellingTheFirstOpenLeavesTheOptionsDisabled) {
  auto window = MakeWindow();
  QTest::mouseClick(Widget<QWidget>(*window, "ComOpenVBP"), Qt::LeftButton);
  // With no project open yet, a cancelled open keeps every option box disabled.
  EXPECT_EQ(Enabled(*window), std::vector<bool>(kCheckCount, false));
  EXPECT_FALSE(Widget<QWidget>(*window, "ComDetectUnusedDeclarations")->isEnabled());
  EXPECT_EQ(Widget<QLabel>(*window, "LabModules")->text(), "Modules");
  EXPECT_TRUE(messages.empty());
}

// --- interlocks -------------------------------------------------------------

struct Sequence {
  const char* name;
  // Box indexes, clicked in this order on a freshly opened project.
  std::vector<int> clicks;
  // The ten check values expected afterwards, both on screen and in the model.
  std::vector<int> shown;
};

class Interlocks : public WindowFixture, public ::testing::WithParamInterface<Sequence> {};

// In the cases below, boxes 5 and 6 act as a pair, one set and the other clear. Box 8 forces 5 on;
// clearing 8 restores the pair as it was before 8 was set, so {5, 8, 8} keeps 5 while {8, 8} goes
// back to 6. Clicking 6 clears 8.
TEST_P(Interlocks, ClicksGiveTheBoxesTheirPartners) {
  auto window = MakeWindowWithProject();
  for (int index : GetParam().clicks) ClickBox(*window, index);
  EXPECT_EQ(Shown(*window), GetParam().shown);
  // Shown reads the boxes on screen, while Check reads the model behind them. Both must equal
  // shown, so a box drawn one way and stored another way fails.
  for (int i = 0; i < kCheckCount; ++i) EXPECT_EQ(window->Model().Check(i), GetParam().shown[i]);
  EXPECT_TRUE(messages.empty());
}

// From the first-start values: 0 1 1 1 1 0 1 1 0 1.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Interlocks,
    ::testing::Values(
        Sequence{"SelectedModuleOff", {1}, {1, 0, 1, 1, 1, 0, 1, 1, 0, 1}},
        Sequence{"EntireProjectOnAndOff", {0, 0}, {0, 1, 1, 1, 1, 0, 1, 1, 0, 1}},
        Sequence{"RemoveUnused", {5}, {0, 1, 1, 1, 1, 1, 0, 1, 0, 1}},
        Sequence{"RemoveCommentsForcesRemoval", {8}, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1}},
        Sequence{
            "ClearingRemoveCommentsGivesTheChoiceBack", {8, 8}, {0, 1, 1, 1, 1, 0, 1, 1, 0, 1}},
        Sequence{"ChoiceKeptOverRemoveComments", {5, 8, 8}, {0, 1, 1, 1, 1, 1, 0, 1, 0, 1}},
        Sequence{"MarkAsCommentClearsRemoveComments", {8, 6}, {0, 1, 1, 1, 1, 0, 1, 1, 0, 1}},
        Sequence{"PlainBoxes", {2, 7, 9}, {0, 1, 0, 1, 1, 0, 1, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowCommands, RemovalChoiceIsEnabledOnlyWithADeclarationCheck) {
  auto window = MakeWindowWithProject();
  // Boxes 2, 3 and 4 all start checked, so these clicks clear every declaration check, and the
  // pair 5 and 6 goes disabled with them.
  for (int index : {2, 3, 4}) ClickBox(*window, index);
  EXPECT_FALSE(Box(*window, 5)->isEnabled());
  EXPECT_FALSE(Box(*window, 6)->isEnabled());
  // A click on a disabled box does nothing.
  ClickBox(*window, 5);
  EXPECT_EQ(window->Model().Check(kRemoveUnused), 0);
  // Checking any one declaration box again, here box 3, is enough to re-enable the pair.
  ClickBox(*window, 3);
  EXPECT_TRUE(Box(*window, 5)->isEnabled());
  EXPECT_TRUE(Box(*window, 6)->isEnabled());
}

TEST_F(WindowCommands, AnAcceleratorClicksItsBox) {
  auto window = MakeWindowWithProject();
  QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
  // The accelerator's click may arrive only through the event loop, so the test polls up to 100
  // times at 10 ms each for the model to change.
  for (int i = 0; i < 100 && window->Model().Check(kEntireProject) == 0; ++i) QTest::qWait(10);
  EXPECT_EQ(window->Model().Check(kEntireProject), 1);
  // Boxes 0 and 1 exclude each other: turning box 0 on clears box 1.
  EXPECT_EQ(Box(*window, 1)->checkState(), Qt::Unchecked);
}

TEST_F(WindowCommands, AGrayedBoxClearsOnAClick) {
  auto window = MakeWindowWithProject();
  // Value 2 is the grayed state, set in the model directly. A click must then give 0, not move on
  // to 1.
  window->Model().SetCheck(kErrorHandlers, 2);
  ClickBox(*window, 9);
  EXPECT_EQ(window->Model().Check(kErrorHandlers), 0);
  EXPECT_EQ(Box(*window, 9)->checkState(), Qt::Unchecked);
}

// --- the module list ------------------------------------------------------------

TEST_F(WindowCommands, ARowClickChoosesTheModuleForASelectedModuleRun) {
  auto window = MakeWindowWithProject();
  auto* list = Widget<QListWidget>(*window, "ListModules");
  // With box 0 off, each row click sets the module that a selected-module run will use.
  ClickRow(*window, 3);
  EXPECT_EQ(window->Model().state.ModuleIndex, 3);
  EXPECT_EQ(list->currentRow(), 3);
  ClickRow(*window, 1);
  EXPECT_EQ(window->Model().state.ModuleIndex, 1);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_TRUE(list->item(1)->isSelected());
}

TEST_F(WindowCommands, WithTheEntireProjectARowClickJumpsBack) {
  auto window = MakeWindowWithProject();
  auto* list = Widget<QListWidget>(*window, "ListModules");
  ClickRow(*window, 3);
  // Entire project turned on after row 3 was chosen; from here on, the list snaps back to row 3.
  ClickBox(*window, 0);
  ClickRow(*window, 1);
  EXPECT_EQ(window->Model().state.ModuleIndex, 3);
  EXPECT_EQ(window->Model().ListModules().Selected(), 3);
  EXPECT_EQ(list->currentRow(), 3);
  EXPECT_TRUE(list->item(3)->isSelected());
  EXPECT_FALSE(list->item(1)->isSelected());
  // The keyboard cannot move the row either.
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 3);
}

// --- the run ----------------------------------------------------------------------

// The labels a run of the engine alone gives on a fresh copy of the project
// with the same options: the window must show exactly those.
std::vector<std::string> EngineLabels(const std::string& project, const FrmTallowmere& options) {
  // A separate FrmTallowmere on a silent front end, with no window, run directly through the same
  // click handler the button uses.
  SilentFrontEnd quiet;
  FrmTallowmere w(quiet);
  OpenProject(w, project);
  // All ten checks are copied from the window's model, so both runs use the same options.
  for (int i = 0; i < kCheckCount; ++i) w.SetCheck(i, options.Check(i));
  ComDetectUnusedDeclarations_Click(w);
  std::vector<std::string> labels;
  for (int i = 0; i < kLabelCount; ++i) labels.push_back(w.LabelText(i));
  // Appended last, so the result has kLabelCount + 1 entries and expected[kLabelCount] is the
  // made-private text.
  labels.push_back(w.MadePrivateText());
  return labels;
}

struct RunCase {
  const char* name;
  // How the run is begun; each way must lead to the same end state.
  void (*start)(MainWindow&);
};

class Run : public WindowFixture, public ::testing::WithParamInterface<RunCase> {};

TEST_P(Run, ShowsTheCountsAndEndsInDarkBlue) {
  auto window = MakeWindowWithProject();
  ClickBox(*window, 0);  // entire project
  PassTheThrottle();
  // While the run lets events through, opening and the options are shut.
  bool probed = false;
  // A zero-delay timer fires only when the event loop runs. During the start below, that can only
  // be inside the run while it lets events through, so probed proves the checks saw the run in
  // progress.
  QTimer::singleShot(0, window.get(), [&] {
    probed = true;
    EXPECT_TRUE(window->Busy());
    EXPECT_FALSE(Widget<QWidget>(*window, "ComOpenVBP")->isEnabled());
    EXPECT_FALSE(Widget<QAction>(*window, "mnuFileOpenProject")->isEnabled());
    EXPECT_FALSE(Widget<QWidget>(*window, "ComDetectUnusedDeclarations")->isEnabled());
    EXPECT_EQ(Enabled(*window), std::vector<bool>(kCheckCount, false));
    EXPECT_TRUE(Widget<QAction>(*window, "mnuOptionsDetect")->isEnabled());
  });
  // Returns only after the run has finished, so everything below sees its end state.
  GetParam().start(*window);
  EXPECT_TRUE(probed);

  auto* info = Widget<QLabel>(*window, "LabInfo");
  EXPECT_EQ(info->text(), "All done.");
  EXPECT_EQ(info->palette().color(QPalette::WindowText), QColor(0, 0, 192));
  // The engine gets a fresh copy of its own, named "second", not the copy the window has just
  // worked on.
  const std::vector<std::string> expected = EngineLabels(CopyExample("second"), window->Model());
  for (int i = 0; i < kLabelCount; ++i) {
    EXPECT_EQ(Widget<QLabel>(*window, kCounts[i])->text().toStdString(), expected[i]) << kCounts[i];
  }
  // Beside them, the Public declarations made Private, as the command line
  // counts them.
  EXPECT_EQ(Widget<QLabel>(*window, "LabMadePrivate")->text().toStdString(), expected[kLabelCount]);
  // At least one declaration was made Private: a number with no leading zero.
  EXPECT_THAT(expected[kLabelCount], ::testing::MatchesRegex("[1-9][0-9]*"));
  // Each analysis of the run shows its pair of counts as numbers.
  const RunOptions options = RunOptionsOf(window->Model());
  for (const Stage& stage : window->RunStages()) {
    // Only stages that report counts and that the current options enable are checked.
    if (!stage.counts || !stage.Enabled(options)) continue;
    const int first = *stage.counts;
    // counts holds the index of the stage's first label, and the next index is its partner, so
    // both labels of the pair are checked.
    for (int i : {first, first + 1}) {
      EXPECT_THAT(Widget<QLabel>(*window, kCounts[i])->text().toStdString(),
                  ::testing::MatchesRegex("[0-9]+"));
    }
  }
  EXPECT_EQ(Widget<QProgressBar>(*window, "ProgressBar")->value(), 0);
  EXPECT_EQ(window->windowTitle(), "Tallowmere");
  EXPECT_EQ(Enabled(*window), std::vector<bool>(kCheckCount, true));
  EXPECT_TRUE(Widget<QWidget>(*window, "ComOpenVBP")->isEnabled());
  EXPECT_TRUE(Widget<QAction>(*window, "mnuFileOpenProject")->isEnabled());
  // Row 4, the last of the five modules, is current after an entire-project run.
  EXPECT_EQ(Widget<QListWidget>(*window, "ListModules")->currentRow(), 4);
  // The streamed message is evaluated only when the expectation fails, so front() is read only
  // when messages is not empty.
  EXPECT_TRUE(messages.empty()) << messages.front().text;
}

INSTANTIATE_TEST_SUITE_P(Starts, Run,
                         ::testing::Values(RunCase{"Button",
                                                   [](MainWindow& w) {
                                                     QTest::mouseClick(
                                                         WindowFixture::Widget<QWidget>(
                                                             w, "ComDetectUnusedDeclarations"),
                                                         Qt::LeftButton);
                                                   }},
                                           RunCase{"CtrlD",
                                                   [](MainWindow& w) {
                                                     QTest::keyClick(&w, Qt::Key_D,
                                                                     Qt::ControlModifier);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stage that finds two Private declarations per module, one unused.
void CountPrivates(ProjectRun& run, const std::string&, std::span<const std::string>) {
  // MoveCount adds to the running count: five modules adding 2 and 1 each end at 10 and 5.
  run.MoveCount(kLabPrivate, 2);
  run.MoveCount(kLabUnusedPrivate, 1);
}
// One stage, gated by RunOptions::privates, that calls CountPrivates for each module and reports
// into the label pair starting at kLabPrivate.
const Stage kCountingStage[] = {
    {"Searching Private declarations in [", &RunOptions::privates, nullptr, CountPrivates, nullptr,
     kLabPrivate}};

TEST_F(WindowCommands, TheCountsOfTheRunAccumulateOverTheModules) {
  auto window = MakeWindowWithProject();
  // Replaces the run's stages with the counting stage, so the numbers below depend only on the
  // module count.
  window->SetRunStages(kCountingStage);
  ClickBox(*window, 0);
  QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
  // 5 modules × 2 gives 10 and 5 × 1 gives 5; the labels of analyses that did not run stay empty.
  const char* expected[kLabelCount] = {"", "", "10", "5", "", ""};
  for (int i = 0; i < kLabelCount; ++i) {
    EXPECT_EQ(Widget<QLabel>(*window, kCounts[i])->text(), expected[i]) << kCounts[i];
  }
  EXPECT_EQ(Widget<QLabel>(*window, "LabInfo")->text(), "All done.");
}

TEST_F(WindowCommands, ASelectedModuleRunWithoutARowAsksForOne) {
  auto window = MakeWindowWithProject();
  // The first-start options run on the selected module, but no row is chosen yet.
  QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Please, select some module from the modules list.");
  EXPECT_EQ(messages[0].icon, MessageIcon::kInformation);
  EXPECT_EQ(messages[0].title, "Tallowmere");
  EXPECT_EQ(Enabled(*window), std::vector<bool>(kCheckCount, true));
}

TEST_F(WindowCommands, ClosingDuringARunStopsAfterTheStageAndStoresTheOptions) {
  auto window = MakeWindowWithProject();
  ClickBox(*window, 0);  // entire project
  const fs::path working = fs::path(*chosen).parent_path() / "Clean_Billing";
  PassTheThrottle();
  // Fires inside the run: the close is deferred, so the window is still visible, and the Ctrl+O is
  // refused.
  QTimer::singleShot(0, window.get(), [&] {
    window->close();
    EXPECT_TRUE(window->isVisible()) << "the window waits for the run";
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);  // refused mid-run
  });
  // Points the open dialog at another project. Had the Ctrl+O been acted on, the project path
  // would change, and the check on ProjectFilePath below shows it did not.
  chosen = "/nonexistent/Other.vbp";
  QTest::mouseClick(Widget<QWidget>(*window, "ComDetectUnusedDeclarations"), Qt::LeftButton);

  // Hidden now: the deferred close was carried out once the stage in hand ended.
  EXPECT_FALSE(window->isVisible());
  // Still on module 0, so the run stopped inside the first module.
  EXPECT_EQ(window->Model().ListModules().Selected(), 0) << "the later modules were not begun";
  EXPECT_EQ(window->Model().project.ProjectFilePath.find("Other.vbp"), std::string::npos);
  // The options were stored on the close; the test expects the file to be exactly 1280 bytes.
  ASSERT_TRUE(fs::exists(UserDataFile()));
  EXPECT_EQ(fs::file_size(UserDataFile()), 1280u);
  for (const auto& entry : fs::directory_iterator(working)) {
    const std::string name = entry.path().filename().string();
    // No temporary file was left behind, and every file but the lock file has content, so the
    // stage in hand finished its writing.
    EXPECT_FALSE(IsTemporaryName(name)) << entry.path();
    if (name != kLockFileName) {
      EXPECT_GT(entry.file_size(), 0u) << entry.path();
    }
  }
  EXPECT_TRUE(messages.empty()) << messages.front().text;
}

// --- stopping a run -----------------------------------------------------------------

// Stages that each let events through once, so a key pressed during the run
// arrives at a known stage: the first cleaning, then a Private analysis
// that finds two declarations per module, one of them unused.
void SlowStage(ProjectRun& run) {
  // Sleeps rather than waits in an event loop: the events must come
  // through the model, as a real stage lets them, once per line it reads
  // (the model looks at the clock only every so many lines).
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  for (int line = 0; line < 64; ++line) run.events.DoEvents();
}
// Returns an empty table, so this cleaning changes no file, only takes time.
RowTable SlowFirstCleaning(ProjectRun& run, const std::string&) {
  SlowStage(run);
  return {};
}
void SlowPrivates(ProjectRun& run, const std::string& name,
                  std::span<const std::string> objects) {
  // Counts first, then slows, so a stop asked during the pause comes after this module's counts
  // are in.
  CountPrivates(run, name, objects);
  SlowStage(run);
}
// A first cleaning with no option gate and no counts, followed by the Private analysis.
const Stage kSlowStages[] = {
    {"First cleaning of [", nullptr, SlowFirstCleaning, nullptr, nullptr, std::nullopt},
    {"Searching Private declarations in [", &RunOptions::privates, nullptr, SlowPrivates, nullptr,
     kLabPrivate}};

struct StopWay {
  const char* name;
  void (*stop)(MainWindow&);
};

class StopTest : public WindowFixture, public ::testing::WithParamInterface<StopWay> {};

TEST_P(StopTest, StopsAfterTheStageInHandAndShowsWhatWasDone) {
  auto window = MakeWindowWithProject();
  window->SetRunStages(kSlowStages);
  ClickBox(*window, 0);  // entire project
  auto* stop = Widget<QAction>(*window, "mnuFileStop");
  // Disabled while no run is in progress.
  EXPECT_FALSE(stop->isEnabled());
  // Asked for once the second module's first cleaning has begun: a look
  // each time the run lets events through.
  bool asked = false;
  // Reschedules itself on a zero-delay timer until the second module (index 1) is reached. Each
  // reschedule fires at the next point where the run lets events through, so the stop lands during
  // that module's first cleaning.
  std::function<void()> look = [&] {
    if (window->Model().ListModules().Selected() != 1) {
      QTimer::singleShot(0, window.get(), look);
      return;
    }
    asked = true;
    EXPECT_TRUE(stop->isEnabled());
    GetParam().stop(*window);
    // The action disables itself at once, so the stop cannot be asked for twice.
    EXPECT_FALSE(stop->isEnabled()) << "asked once is enough";
  };
  QTimer::singleShot(0, window.get(), look);
  QTest::mouseClick(Widget<QWidget>(*window, "ComDetectUnusedDeclarations"), Qt::LeftButton);

  ASSERT_TRUE(asked);
  auto* info = Widget<QLabel>(*window, "LabInfo");
  EXPECT_EQ(info->text(), "Stopped.");
  EXPECT_EQ(info->palette().color(QPalette::WindowText), QColor(0, 0, 192));
  // The first module's counts; the second module got no further than its
  // first cleaning.
  const char* expected[kLabelCount] = {"", "", "2", "1", "", ""};
  for (int i = 0; i < kLabelCount; ++i) {
    EXPECT_EQ(Widget<QLabel>(*window, kCounts[i])->text(), expected[i]) << kCounts[i];
  }
  EXPECT_EQ(window->Model().ListModules().Selected(), 1);
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Enabled(*window), std::vector<bool>(kCheckCount, true));
  EXPECT_TRUE(Widget<QWidget>(*window, "ComOpenVBP")->isEnabled());
  EXPECT_TRUE(messages.empty()) << messages.front().text;

  // Escape with no run in progress does nothing, not even to the next run.
  QTest::keyClick(window.get(), Qt::Key_Escape);
  window->SetRunStages(kCountingStage);
  // Had the Escape above been kept as a pending stop, this run would end early; it must instead
  // run all five modules to 10.
  QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(info->text(), "All done.");
  EXPECT_EQ(Widget<QLabel>(*window, "LabPrivate")->text(), "10");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StopTest,
    ::testing::Values(
        StopWay{"Escape", [](MainWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        StopWay{"FileMenu",
                [](MainWindow& w) { WindowFixture::Widget<QAction>(w, "mnuFileStop")->trigger(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a script drives the window ------------------------------------------------------

class TempStream {
 public:
  TempStream() : file_(std::tmpfile()) {}
  ~TempStream() { std::fclose(file_); }
  TempStream(const TempStream&) = delete;
  TempStream& operator=(const TempStream&) = delete;
  std::FILE* get() const { return file_; }
  std::string Text() const {
    // Rewinds and reads everything written so far, so each call returns the whole output, not only
    // what came since the last call.
    std::rewind(file_);
    std::string text;
    char buffer[512];
    // Reads in 512-byte chunks until fread returns 0.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, n);
    return text;
  }

 private:
  std::FILE* file_;
};

// Nothing waits for a click: every box is written out and taken as OK, and
// the exit status tells whether an error box was among them.
TEST_F(WindowCommands, AScriptedRunWritesItsBoxesInsteadOfWaiting) {
  TempStream out;
  // Every message box goes to this stream instead of the desktop.
  unattended = out.get();
  auto window = MakeWindowWithProject();
  // The first-start options want a selected module, and none is.
  window->RunCommand(true);
  // An information box alone leaves the exit status at 0.
  EXPECT_EQ(out.Text(), "Tallowmere: Please, select some module from the modules list.\n");
  EXPECT_EQ(UnattendedExitStatus(window->Model()), 0);

  const fs::path missing = fs::path(*chosen).parent_path() / "Clean_Billing" / "modTax.bas";
  // A file removed from the working folder makes the first cleaning fail with error 53.
  fs::remove(missing);
  ClickBox(*window, 0);
  for (int box : {2, 3, 4, 7, 9}) ClickBox(*window, box);  // the first cleaning alone
  window->RunCommand(true);
  // The earlier information line is still there, because Text returns the whole stream.
  EXPECT_EQ(out.Text(),
            "Tallowmere: Please, select some module from the modules list.\n"
            "Tallowmere: Error 53 (File not found) in procedure\n"
            "(FirstCleaning) of (frmTallowmere).\n"
            "File: " + missing.string() + "\n");
  EXPECT_EQ(Widget<QLabel>(*window, "LabInfo")->text(), "All done.");
  // Status 1: an error box was among those written.
  EXPECT_EQ(UnattendedExitStatus(window->Model()), 1);
  EXPECT_TRUE(messages.empty()) << "no box reached the desktop";
}

}  // namespace
}  // namespace tallowmere
