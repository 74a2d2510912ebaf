// The cleaning run over recording stages: the order of the stages, the status
// line, the count labels, the target rows and how failures are contained.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/steps/step_events.h"
#include "core/form/frm_tallowmere.h"
#include "core/steps/module_text.h"
#include "core/steps/write_code.h"
#include "core/project/line_source.h"
#include "core/run/cleaning_run.h"
#include "core/run/stage_table.h"
#include "support/form_run.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::ReadFile;

// What a stage saw when it started.
struct Seen {
  // The short name a test stage passes to Note, not its status opening; Stages() joins it with
  // module, as in "SearchDim B.cls".
  std::string stage;
  std::string module;
  std::string status;
  // Status colour as the stage starts; the tests compare it with kDarkRed, the colour the run
  // shows while a stage is working.
  Rgb color;
  // Row shown selected in the module list, -1 when none is; the all-modules test reads it at each
  // first cleaning to see rows 0, 1 and 2 taken in turn.
  int selected = 0;
  std::string caption;
  // Every label's text in index order, empty when cleared; read as the stage starts, so it holds
  // the counts shown after earlier stages, not this one's.
  std::array<std::string, kLabelCount> labels;
  bool checksEnabled = false;
  bool runButtonEnabled = false;
  std::vector<std::string> objects;  // an analysis's objects of the module
};

// The front end of these tests: keeps every status the line showed, and
// what each stage saw.
class RunLog : public SilentFrontEnd {
 public:
  // Must come before any run, as CleaningRun::SetUp does; until then w_ is null and ModelChanged
  // drops every change.
  void Attach(FrmTallowmere& w) { w_ = &w; }
  // Only status changes are kept, each as "red:" or "blue:" joined to the text; any colour other
  // than kDarkRed records as blue, and an empty text records as the bare prefix.
  void ModelChanged(Change what) override {
    if (what != Change::kStatus || w_ == nullptr) return;
    statuses.push_back((w_->StatusColor() == kDarkRed ? "red:" : "blue:") + w_->StatusText());
    // A user who asks for a stop while the status line shows this text.
    if (!stopWhen.empty() && w_->StatusText() == stopWhen) w_->RequestStop();
  }
  // Flattens seen into "stage module" strings in the order the stages started, e.g. "FirstCleaning
  // A.bas".
  std::vector<std::string> Stages() const {
    std::vector<std::string> out;
    for (const auto& seen : seen) out.push_back(seen.stage + " " + seen.module);
    return out;
  }

  // Every status in the order shown; Run clears it first, so a count such as 3 x 14 covers a
  // single run.
  std::vector<std::string> statuses;
  std::vector<Seen> seen;
  // Empty means never stop; a test sets it to a status text so the stop is asked for the moment
  // that text appears.
  std::string stopWhen;

 private:
  // Not owned; null until Attach.
  FrmTallowmere* w_ = nullptr;
};

// The model a run of these tests tells its events to.
FrmTallowmere& Model(ProjectRun& run) { return static_cast<FrmTallowmere&>(run.events); }

// Snapshots the form as a stage begins and appends it to the log; it casts the run's events to the
// form and the form's view to RunLog, so it needs a run started on a FrmTallowmere built over a
// RunLog, as in the fixture.
void Note(ProjectRun& run, const char* stage, const std::string& name) {
  FrmTallowmere& w = Model(run);
  // Brace order follows Seen's fields; the two empty braces leave labels to the loop below and
  // objects to NoteObjects.
  Seen seen{stage,
            name,
            w.StatusText(),
            w.StatusColor(),
            w.ListModules().Selected(),
            w.Caption(),
            {},
            w.CheckEnabled(kEntireProject),
            w.RunButtonEnabled(),
            {}};
  for (int label = 0; label < kLabelCount; ++label) {
    seen.labels[static_cast<std::size_t>(label)] = w.LabelText(label);
  }
  // Pushed before the stage does any work, so seen.back() is this stage's entry when NoteObjects
  // runs, and a stage that then fails is still logged.
  static_cast<RunLog&>(w.View()).seen.push_back(seen);
}

// Reads the module line by line, telling the run the progress after each
// line as every stage does, and gives its text with one line of the stage's
// own added.
std::string ReadAndAdd(ProjectRun& run, const std::string& name, const char* added) {
  ModuleText module(run, name);
  StepEvents events(run);
  LineSource lines(module.Text());
  std::string text;
  while (!lines.AtEnd()) {
    text += lines.ReadLine();
    // Every line is ended with the run's own break; the tests expect CRLF text back, so a file
    // read and written keeps its lines as they were.
    text += run.options.lineBreak;
    // Progress after each line moves the progress bar and caption;
    // ProducedTextIsWrittenWithWriteCode relies on this move to see WriteCode put the caption
    // back.
    events.Progress(lines.Total(), lines.Done());
  }
  // The stage's own line goes last, so after all stages a file ends with the markers in stage
  // order, which is how the tests check that each stage read the previous one's output.
  return text + added + run.options.lineBreak;
}

// Clean and analysis stages write their result straight back inside run.Guard under the stage
// name, so a failure becomes one error box for that stage and the run goes on to the next.
void Rewrite(ProjectRun& run, const std::string& name, const char* stage, const char* added) {
  Note(run, stage, name);
  run.Guard(stage, [&] { WriteWorkingFile(run.project, name, ReadAndAdd(run, name, added)); });
}

// Produce stages only hand back their text and leave the writing to the run; the optional stays
// empty when the read failed inside Guard.
std::optional<std::string> Produce(ProjectRun& run, const std::string& name, const char* stage,
                                   const char* added) {
  Note(run, stage, name);
  std::optional<std::string> text;
  run.Guard(stage, [&] { text = ReadAndAdd(run, name, added); });
  return text;
}

// The module's objects: one named after it.
RowTable FirstCleaningStage(ProjectRun& run, const std::string& name) {
  Rewrite(run, name, "FirstCleaning", "' first");
  // These rows are the objects the run passes to every analysis of this module; one row named
  // after the module lets the first test check that each analysis got its own module's rows.
  RowTable objects;
  objects.Append(name + " object");
  return objects;
}
// Copies the objects into the latest Seen, which is the analysis's own entry since its Rewrite has
// just called Note.
void NoteObjects(ProjectRun& run, std::span<const std::string> objects) {
  static_cast<RunLog&>(Model(run).View()).seen.back().objects.assign(objects.begin(),
                                                                      objects.end());
}
// The analyses move their counters without showing them: the run shows
// them after the stage.
void SearchDimStage(ProjectRun& run, const std::string& name,
                    std::span<const std::string> objects) {
  Rewrite(run, name, "SearchDim", "' dim");
  NoteObjects(run, objects);
  // Two Dim and one unused per module, so a full run over three modules shows 6 and 3.
  run.MoveCount(kLabDim, 2);
  run.MoveCount(kLabUnusedDim, 1);
}
void SearchPrivateStage(ProjectRun& run, const std::string& name,
                        std::span<const std::string> objects) {
  Rewrite(run, name, "SearchPrivate", "' private");
  NoteObjects(run, objects);
  // Three per module; with the Public stage's one per module, PrivateTotal reaches 12 after three
  // modules, while the label shows 11 because it was last set before module C's Public stage.
  run.MoveCount(kLabPrivate, 3);
  run.MoveCount(kLabUnusedPrivate, 2);
}
void SearchPublicStage(ProjectRun& run, const std::string& name,
                       std::span<const std::string> objects) {
  Rewrite(run, name, "SearchPublic", "' public");
  NoteObjects(run, objects);
  // Unused Public is never moved, so its label shows 0 after every run in which the Public stage
  // ran.
  run.MoveCount(kLabPublic, 1);
  run.MoveCount(kLabPrivate, 1);  // a Public made Private
}
std::optional<std::string> FormatCodeStage(ProjectRun& run, const std::string& name) {
  return Produce(run, name, "FormatCode", "' formatted");
}
std::optional<std::string> WriteErrorHandlersStage(ProjectRun& run, const std::string& name) {
  return Produce(run, name, "WriteErrorHandlers", "' handled");
}
// A Dim stage whose failure is not caught by itself but by CheckModule.
void UnguardedDimStage(ProjectRun& run, const std::string& name,
                       std::span<const std::string>) {
  // Logged like the others but with no Guard, so the failure thrown for B.cls leaves the stage and
  // is caught a level up, in CheckModule.
  Note(run, "SearchDim", name);
  // Only module B fails; kPermissionDenied surfaces as error 70 "Permission denied", and A and C
  // go through all three stages.
  if (name == "B.cls") throw MakeFailure(VbError::kPermissionDenied);
}

// Each row gives the status opening, the option enabling it (null for the first cleaning, which
// runs even with every box clear), one of a clean, analyse or produce function, and for analyses
// the label pair shown after the stage; rows run in this order for each module.
const std::array<Stage, 6> kRecordingStages = {{
    {"First cleaning of [", nullptr, FirstCleaningStage, nullptr, nullptr, std::nullopt},
    {"Searching Dim declarations in [", &RunOptions::dim, nullptr, SearchDimStage, nullptr,
     kLabDim},
    {"Searching Private declarations in [", &RunOptions::privates, nullptr, SearchPrivateStage,
     nullptr, kLabPrivate},
    {"Searching Public declarations in [", &RunOptions::publics, nullptr, SearchPublicStage,
     nullptr, kLabPublic},
    {"Formating Code in [", &RunOptions::format, nullptr, nullptr, FormatCodeStage, std::nullopt},
    {"Writing Error Handlers in [", &RunOptions::errorHandlers, nullptr, nullptr,
     WriteErrorHandlersStage, std::nullopt},
}};

// Dim is the unguarded stage here, to show a failure escaping a stage; with no Private or Public
// rows those options change nothing in this table.
const std::array<Stage, 3> kFailingStages = {{
    {"First cleaning of [", nullptr, FirstCleaningStage, nullptr, nullptr, std::nullopt},
    {"Searching Dim declarations in [", &RunOptions::dim, nullptr, UnguardedDimStage, nullptr,
     kLabDim},
    {"Formating Code in [", &RunOptions::format, nullptr, nullptr, FormatCodeStage, std::nullopt},
}};

// Row order in the list and the order an entire run visits them; SetUp writes and lists them in
// this order.
const char* const kModules[] = {"A.bas", "B.cls", "C.frm"};

// The module is named after its first letter, e.g. "A" for A.bas; tests append stage markers to
// this text to build each expected file.
std::string ModuleSource(const std::string& name) {
  return Crlf("Attribute VB_Name = \"" + name.substr(0, 1) +
              "\"\nOption Explicit\n\nPublic Sub Go()\n    Dim n As Long\nEnd Sub\n");
}

class CleaningRun : public ::testing::Test {
 protected:
  // Modules are written to their working paths and listed before each test; the first-start
  // defaults leave Selected module checked, so tests wanting every module set kEntireProject
  // themselves.
  void SetUp() override {
    log.Attach(w);
    w.project.ProjectFolder = temp.Path() + "/";
    w.project.ProjectFolderName = "Proj";
    w.project.CleanFolderName = "Clean_Proj";
    for (const char* name : kModules) {
      testing::WriteFile(w.WorkingPath(name), ModuleSource(name));
      w.EditModules().AddItem(name);
    }
    w.ApplyFirstStartDefaults();
    w.ChecksEnabled(true);
  }

  // Clears only the log, so each run's statuses and stages are counted alone; the form's counters
  // and labels carry over, and any reset of them must come from the run itself.
  void Run() {
    log.statuses.clear();
    log.seen.clear();
    ComDetectUnusedDeclarations_Click(w, stages);
  }

  std::array<std::string, kLabelCount> Labels() const {
    std::array<std::string, kLabelCount> labels;
    for (int i = 0; i < kLabelCount; ++i) labels[static_cast<std::size_t>(i)] = w.LabelText(i);
    return labels;
  }

  testing::TempFolder temp;
  RunLog log;
  // Built over log, so every change the form reports reaches the RunLog; log is declared first, so
  // it exists when w is constructed.
  FrmTallowmere w{log};
  // A test may swap in kFailingStages before calling Run.
  std::span<const Stage> stages = kRecordingStages;
};

TEST_F(CleaningRun, EveryStageInItsOrderWithStatusTextsAndColours) {
  w.SetCheck(kEntireProject, 1);
  Run();
  std::vector<std::string> expected;
  for (const char* name : kModules) {
    for (const char* stage : {"FirstCleaning", "SearchDim", "SearchPrivate", "SearchPublic",
                              "FormatCode", "WriteErrorHandlers"}) {
      expected.push_back(std::string(stage) + " " + name);
    }
  }
  EXPECT_EQ(log.Stages(), expected);
  // Each analysis has the objects its own module's first cleaning gave.
  for (const Seen& seen : log.seen) {
    if (seen.stage.starts_with("Search")) {
      EXPECT_EQ(seen.objects, std::vector<std::string>{seen.module + " object"}) << seen.stage;
    }
  }

  // One module gives 14 statuses: an empty "blue:", a red opening and a blue Done for each of the
  // six stages, and a closing "blue:All done.", so three modules give 42.
  const std::vector<std::string> firstModule(log.statuses.begin(), log.statuses.begin() + 14);
  EXPECT_EQ(firstModule, (std::vector<std::string>{
                             "blue:",
                             "red:First cleaning of [A.bas].",
                             "blue:First cleaning of [A.bas]. Done.",
                             "red:Searching Dim declarations in [A.bas].",
                             "blue:Searching Dim declarations in [A.bas]. Done.",
                             "red:Searching Private declarations in [A.bas].",
                             "blue:Searching Private declarations in [A.bas]. Done.",
                             "red:Searching Public declarations in [A.bas].",
                             "blue:Searching Public declarations in [A.bas]. Done.",
                             "red:Formating Code in [A.bas].",
                             "blue:Formating Code in [A.bas]. Done.",
                             "red:Writing Error Handlers in [A.bas].",
                             "blue:Writing Error Handlers in [A.bas]. Done.",
                             "blue:All done.",
                         }));
  ASSERT_EQ(log.statuses.size(), 3u * 14u);
  EXPECT_EQ(log.statuses.back(), "blue:All done.");
  // Each stage starts under its own opening text in dark red.
  EXPECT_EQ(log.seen[1].status, "Searching Dim declarations in [A.bas].");
  EXPECT_EQ(log.seen[1].color, kDarkRed);
  EXPECT_EQ(w.StatusText(), "All done.");
  EXPECT_EQ(w.StatusColor(), kDarkBlue);
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(CleaningRun, EachStageSeesThePreviousStagesOutput) {
  w.SetCheck(kEntireProject, 1);
  Run();
  for (const char* name : kModules) {
    EXPECT_EQ(
        ReadFile(w.WorkingPath(name)),
        ModuleSource(name) + Crlf("' first\n' dim\n' private\n' public\n' formatted\n' handled\n"))
        << name;
  }
}

TEST_F(CleaningRun, LabelsShowRunningTotalsAndOnlyForStagesThatRan) {
  w.SetCheck(kEntireProject, 1);
  // With Private unchecked each module has five stages and the two Private labels are never set.
  w.SetCheck(kCheckPrivate, 0);
  Run();
  // When module B starts, the labels hold module A's counts.
  ASSERT_EQ(log.seen.size(), 3u * 5u);
  EXPECT_EQ(log.seen[5].module, "B.cls");
  // After module A: Dim 2, unused Dim 1, Public 1, unused Public 0; the Private pair stays empty
  // since its stage did not run.
  EXPECT_EQ(log.seen[5].labels, (std::array<std::string, kLabelCount>{"2", "1", "", "", "1", "0"}));
  // PrivateTotal grew through the Public stage, but its label stays empty.
  EXPECT_EQ(w.state.PrivateTotal, 3);
  EXPECT_EQ(Labels(), (std::array<std::string, kLabelCount>{"6", "3", "", "", "3", "0"}));
}

TEST_F(CleaningRun, WithEveryBoxClearOnlyTheFirstCleaningRuns) {
  w.SetCheck(kEntireProject, 1);
  for (int box : {kCheckDim, kCheckPrivate, kCheckPublic, kFormatCode, kErrorHandlers}) {
    w.SetCheck(box, 0);
  }
  // Every label preset to 7 to show the run empties all of them, even those no stage will set.
  for (int label = 0; label < kLabelCount; ++label) w.SetLabel(label, "7");
  Run();
  EXPECT_EQ(log.Stages(), (std::vector<std::string>{"FirstCleaning A.bas", "FirstCleaning B.cls",
                                                    "FirstCleaning C.frm"}));
  EXPECT_EQ(Labels(), (std::array<std::string, kLabelCount>{}));
  EXPECT_EQ(log.statuses.back(), "blue:All done.");
}

TEST_F(CleaningRun, CountersStartFromZeroInEveryRun) {
  w.SetCheck(kEntireProject, 1);
  // Leftovers from an earlier run; were they kept, DimTotal would end at 106 instead of 6.
  w.state.DimTotal = 100;
  w.state.PublicUnused = 100;
  Run();
  const auto first = Labels();
  // LabPrivate was set before the last module's Public stage added to
  // PrivateTotal.
  EXPECT_EQ(first, (std::array<std::string, kLabelCount>{"6", "3", "11", "6", "3", "0"}));
  EXPECT_EQ(w.state.PrivateTotal, 12);
  Run();
  EXPECT_EQ(Labels(), first);
  EXPECT_EQ(w.state.DimTotal, 6);
}

TEST_F(CleaningRun, NoSelectedRowShowsTheMessageAndTouchesNothing) {
  ASSERT_EQ(w.Check(kSelectedModule), 1);
  ASSERT_EQ(w.ListModules().Selected(), -1);
  w.state.DimTotal = 5;
  w.SetLabel(kLabDim, "5");
  // Half progress puts "- 50 %" in the caption, which the message box takes as its title.
  w.SetProgressBar(10, 5);
  Run();
  ASSERT_EQ(w.Messages().size(), 1u);
  EXPECT_EQ(w.Messages()[0].text, "Please, select some module from the modules list.");
  EXPECT_EQ(w.Messages()[0].icon, MessageIcon::kInformation);
  EXPECT_EQ(w.Messages()[0].title, "Tallowmere - 50 %");  // the window's caption
  EXPECT_TRUE(log.seen.empty());
  EXPECT_TRUE(log.statuses.empty());
  EXPECT_EQ(w.state.DimTotal, 5);
  EXPECT_EQ(w.LabelText(kLabDim), "5");
  EXPECT_TRUE(w.CheckEnabled(kEntireProject));
  EXPECT_TRUE(w.RunButtonEnabled());
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(CleaningRun, EmptyListFromTheMenuProcessesNothingAndEnablesTheOptions) {
  // Leaves the form as a run in progress would: list empty, options disabled, progress part way,
  // hourglass pointer; the menu entry must restore all of it with nothing to process.
  w.EditModules().Clear();
  w.SetCheck(kEntireProject, 1);
  w.ChecksEnabled(false);
  w.SetProgressBar(10, 5);
  w.SetPointer(MousePointer::kHourglass);
  mnuOptionsDetect_Click(w, stages);
  EXPECT_TRUE(log.seen.empty());
  EXPECT_EQ(w.ProgressValue(), 0);
  EXPECT_EQ(w.Caption(), "Tallowmere");
  EXPECT_EQ(w.Pointer(), MousePointer::kDefault);
  EXPECT_TRUE(w.CheckEnabled(kEntireProject));
  EXPECT_TRUE(w.RunButtonEnabled());
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(CleaningRun, AllModulesSelectsEachRowThenModuleIndexIsZeroOnTheLastRow) {
  w.SetCheck(kEntireProject, 1);
  w.SetProgressBar(10, 5);
  Run();
  std::vector<int> selected;
  for (const auto& seen : log.seen) {
    if (seen.stage == "FirstCleaning") selected.push_back(seen.selected);
  }
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(log.seen[0].caption, "Tallowmere");  // CheckModule reset the progress
  EXPECT_FALSE(log.seen[0].checksEnabled);
  EXPECT_FALSE(log.seen[0].runButtonEnabled);
  // ModuleIndex ends at 0 after an entire run even though row 2 shows selected.
  EXPECT_EQ(w.state.ModuleIndex, 0);
  EXPECT_EQ(w.ListModules().Selected(), 2);
  EXPECT_TRUE(w.CheckEnabled(kEntireProject));
  EXPECT_TRUE(w.RunButtonEnabled());
  EXPECT_EQ(w.ProgressValue(), 0);
  EXPECT_EQ(w.Caption(), "Tallowmere");

  // A selected-module run without a new click takes row ModuleIndex, not
  // the row that shows selected.
  w.SetCheck(kSelectedModule, 1);
  Run();
  ASSERT_FALSE(log.seen.empty());
  for (const auto& seen : log.seen) EXPECT_EQ(seen.module, "A.bas");
}

TEST_F(CleaningRun, SelectedModuleRunProcessesOnlyThatRow) {
  // Selected module is the default, so selecting row 1 alone gives a six-stage run over B.cls
  // only.
  w.SelectRow(1);
  Run();
  ASSERT_EQ(log.seen.size(), 6u);
  for (const auto& seen : log.seen) EXPECT_EQ(seen.module, "B.cls");
  EXPECT_EQ(w.state.ModuleIndex, 1);
  EXPECT_EQ(w.ListModules().Selected(), 1);
  EXPECT_EQ(ReadFile(w.WorkingPath("A.bas")), ModuleSource("A.bas"));
}

TEST_F(CleaningRun, MissingWorkingFileGivesOneBoxPerEnabledStage) {
  // Removed before the run, so each enabled stage of B fails on its own and reports error 53 under
  // its stage name; the Public stage is unchecked, so it gives no box.
  std::remove(w.WorkingPath("B.cls").c_str());
  w.SetCheck(kEntireProject, 1);
  w.SetCheck(kCheckPublic, 0);
  Run();
  std::vector<std::string> boxes;
  for (const auto& error : w.Errors()) {
    boxes.push_back(error.procedure + " " + std::to_string(error.number) + " " + error.description);
  }
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "FirstCleaning 53 File not found",
                       "SearchDim 53 File not found",
                       "SearchPrivate 53 File not found",
                       "FormatCode 53 File not found",
                       "WriteErrorHandlers 53 File not found",
                   }));
  // Nothing was written for it, and the other modules went through.
  EXPECT_FALSE(testing::Exists(w.WorkingPath("B.cls")));
  EXPECT_EQ(ReadFile(w.WorkingPath("C.frm")),
            ModuleSource("C.frm") + Crlf("' first\n' dim\n' private\n' formatted\n' handled\n"));
  EXPECT_EQ(log.statuses.back(), "blue:All done.");
  EXPECT_TRUE(w.RunButtonEnabled());
}

TEST_F(CleaningRun, FailureInsideCheckModuleSkipsTheRestOfThatModule) {
  // Must be set before Run, which passes the fixture's span to the click handler.
  stages = kFailingStages;
  w.SetCheck(kEntireProject, 1);
  Run();
  EXPECT_EQ(log.Stages(), (std::vector<std::string>{
                              "FirstCleaning A.bas", "SearchDim A.bas", "FormatCode A.bas",
                              "FirstCleaning B.cls", "SearchDim B.cls",  // then the box
                              "FirstCleaning C.frm", "SearchDim C.frm", "FormatCode C.frm"}));
  // A single box: the escape from SearchDim ends B's stages, so B's FormatCode is never tried and
  // cannot fail a second time.
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "CheckModule");
  EXPECT_EQ(w.Errors()[0].number, 70);
  EXPECT_EQ(w.Errors()[0].description, "Permission denied");
  // Module B never reached its "All done.".
  const auto bDone = std::find(log.statuses.begin(), log.statuses.end(),
                               "red:Searching Dim declarations in [B.cls].");
  ASSERT_NE(bDone, log.statuses.end());
  // Straight on to module C, whose status line starts empty (still red).
  EXPECT_EQ(*(bDone + 1), "red:");
  EXPECT_EQ(*(bDone + 2), "red:First cleaning of [C.frm].");
  EXPECT_EQ(log.statuses.back(), "blue:All done.");
}

TEST_F(CleaningRun, ProducedTextIsWrittenWithWriteCodeWhichResetsTheProgress) {
  w.SetCheck(kEntireProject, 1);
  // Only FirstCleaning and FormatCode run, so the write of FormatCode's text is the last thing to
  // touch the caption.
  for (int box : {kCheckDim, kCheckPrivate, kCheckPublic, kErrorHandlers}) w.SetCheck(box, 0);
  Run();
  // The formatter's reading moved the caption; WriteCode set it back.
  EXPECT_EQ(ReadFile(w.WorkingPath("A.bas")),
            ModuleSource("A.bas") + Crlf("' first\n' formatted\n"));
  EXPECT_EQ(w.Caption(), "Tallowmere");
}

// --- stopping a run -------------------------------------------------------------

struct StopCase {
  const char* name;
  const char* stopWhen;  // the status line when the user asks
  int stagesRun;         // of the 3 x 6 an entire run has
  // Label texts after the stopped run; all empty when it stops in the first stage, as no analysis
  // finished.
  std::array<std::string, kLabelCount> labels;
};

// Runs the whole CleaningRun fixture once for each StopCase.
class StoppedRun : public CleaningRun, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppedRun, EndsAfterTheCurrentStageWithWholeFilesAndTheCountsSoFar) {
  const StopCase& c = GetParam();
  w.SetCheck(kEntireProject, 1);
  // The stop is asked as that stage opens; the stage still runs to its end before the run ends.
  log.stopWhen = c.stopWhen;
  Run();
  EXPECT_EQ(log.seen.size(), static_cast<std::size_t>(c.stagesRun));
  EXPECT_EQ(log.statuses.back(), "blue:Stopped.");
  // Every module before the one stopped in came to its end.
  EXPECT_EQ(std::count(log.statuses.begin(), log.statuses.end(), "blue:All done."),
            (c.stagesRun - 1) / 6);
  EXPECT_TRUE(w.LastRunStopped());
  EXPECT_EQ(Labels(), c.labels);
  // Every file holds what its last stage wrote, whole.
  const char* const added[] = {"' first\n",  "' dim\n",       "' private\n",
                               "' public\n", "' formatted\n", "' handled\n"};
  for (int m = 0; m < 3; ++m) {
    std::string lines;
    // How many of module m's six stages ran: with stagesRun 8, A gets 6, B gets 2 and C gets 0.
    const int done = std::clamp(c.stagesRun - 6 * m, 0, 6);
    for (int k = 0; k < done; ++k) lines += added[k];
    EXPECT_EQ(ReadFile(w.WorkingPath(kModules[m])), ModuleSource(kModules[m]) + Crlf(lines))
        << kModules[m];
  }
  // The options are back, and the next run goes through to its end.
  EXPECT_TRUE(w.RunButtonEnabled());
  EXPECT_TRUE(w.CheckEnabled(kEntireProject));
  // Clearing it shows the stopped state is not carried into the next run.
  log.stopWhen.clear();
  Run();
  EXPECT_EQ(log.seen.size(), 18u);
  EXPECT_EQ(log.statuses.back(), "blue:All done.");
  EXPECT_FALSE(w.LastRunStopped());
}

// In the second module: stopped as B's Dim stage opens, after A's six stages and B's first, so 8;
// labels hold A's counts plus B's Dim: Dim 4 and 2, Private 3 and 2, Public 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Moments, StoppedRun,
    ::testing::Values(
        StopCase{"InTheFirstStage", "First cleaning of [A.bas].", 1, {}},
        StopCase{"InTheSecondModule",
                 "Searching Dim declarations in [B.cls].",
                 8,
                 {"4", "2", "3", "2", "1", "0"}},
        // Asked for in the very last stage: nothing is left to skip, but the
        // run still ends as a stopped one, as its caller reports it.
        StopCase{"InTheLastStage",
                 "Writing Error Handlers in [C.frm].",
                 18,
                 {"6", "3", "11", "6", "3", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CleaningRun, AStopAskedForOutsideARunIsDropped) {
  w.SetCheck(kEntireProject, 1);
  // No run is going, so the request is dropped at once and the next run goes through all 18
  // stages.
  w.RequestStop();
  EXPECT_FALSE(w.StopRequested());
  Run();
  EXPECT_EQ(log.seen.size(), 18u);
  EXPECT_EQ(log.statuses.back(), "blue:All done.");
  EXPECT_FALSE(w.LastRunStopped());
}

// --- the product's own stage table -------------------------------------------

enum class Work { kClean, kAnalyse, kProduce };

// A stage of the product's table as the test expects it, described without the Stage type.
struct Canonical {
  const char* opening;
  bool RunOptions::*option;
  Work work;
  std::array<int, 2> labels;  // set afterwards, or -1
};

// The stages in their fixed order with the options that enable them.
const std::array<Canonical, 6> kCanonical = {{
    {"First cleaning of [", nullptr, Work::kClean, {-1, -1}},
    {"Searching Dim declarations in [", &RunOptions::dim, Work::kAnalyse, {kLabDim, kLabUnusedDim}},
    {"Searching Private declarations in [", &RunOptions::privates, Work::kAnalyse,
     {kLabPrivate, kLabUnusedPrivate}},
    {"Searching Public declarations in [", &RunOptions::publics, Work::kAnalyse,
     {kLabPublic, kLabUnusedPublic}},
    {"Formating Code in [", &RunOptions::format, Work::kProduce, {-1, -1}},
    {"Writing Error Handlers in [", &RunOptions::errorHandlers, Work::kProduce, {-1, -1}},
}};

// Walks Stages() against kCanonical; rows may be left out but those present must keep this order,
// each with its option, one kind of work and, for analyses, its label pair.
TEST(StageTable, RowsPresentKeepTheFixedOrderOpeningsOptionsAndLabels) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  std::size_t next = 0;
  for (const Stage& stage : Stages()) {
    // The search starts past the last match, so a row found earlier than one already seen, or
    // repeated, fails as out of order.
    std::size_t k = next;
    while (k < kCanonical.size() && std::string(kCanonical[k].opening) != stage.opening) ++k;
    ASSERT_LT(k, kCanonical.size()) << "out of order or unknown: " << stage.opening;
    const Canonical& row = kCanonical[k];
    EXPECT_EQ(stage.option, row.option) << stage.opening;
    EXPECT_EQ(stage.Clean != nullptr, row.work == Work::kClean) << stage.opening;
    EXPECT_EQ(stage.Analyse != nullptr, row.work == Work::kAnalyse) << stage.opening;
    EXPECT_EQ(stage.Produce != nullptr, row.work == Work::kProduce) << stage.opening;
    EXPECT_EQ(stage.counts.has_value(), row.labels[0] >= 0) << stage.opening;
    if (stage.counts) {
      w.EmptyLabels();
      testing::FormRun run(w);
      for (int label = 0; label < kLabelCount; ++label) {
        // Label L gets 11 + (L / 2) * 10 + L % 2, e.g. labels 2 and 3 get 21 and 22, so each
        // pair's values tell which pair was shown.
        run.Run().MoveCount(static_cast<Label>(label), 11 + label / 2 * 10 + label % 2);
      }
      // ShowCounts must set this stage's two labels and no other, since EmptyLabels cleared them
      // all.
      run.Run().ShowCounts(*stage.counts);
      int set = 0;
      for (int label = 0; label < kLabelCount; ++label) set += w.LabelText(label).empty() ? 0 : 1;
      EXPECT_EQ(set, 2) << stage.opening;
      // Canonical row k holds pair k - 1, so Dim at k = 1 expects 11 and 12, and Public at k = 3
      // expects 31 and 32.
      const int total = static_cast<int>(k) * 10 + 1;
      EXPECT_EQ(w.LabelText(row.labels[0]), std::to_string(total)) << stage.opening;
      EXPECT_EQ(w.LabelText(row.labels[1]), std::to_string(total + 1)) << stage.opening;
    }
    next = k + 1;
  }
}

}  // namespace
}  // namespace tallowmere
