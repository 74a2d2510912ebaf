/*
 * Tests the last two stages of a cleaning run, code formatting and writing error handlers, over
 * one module in a working folder. The stage table is checked first for the pair's place and hooks.
 * TransformRun then keeps only those two stages and drives CheckModule with the two option checks
 * set, while StatusFrontEnd records each status line with its colour. The cases cover both stages,
 * neither, a failing formatter, a failing handler writer, a missing file and a repeated run. A
 * failed stage leaves the file with the last good text and adds one entry to the form's errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "core/run/clean_project.h"
#include "core/run/cleaning_run.h"
#include "core/run/stage_table.h"
#include "core/steps/error_handlers_step.h"
#include "core/steps/format_step.h"
#include "core/transform/code_formatter.h"
#include "core/transform/write_error_handlers.h"
#include "transform_helpers.h"
#include "support/form_run.h"

namespace tallowmere {
namespace {

using testing_transform::Crlf;
using testing_transform::Fixture;
using testing_transform::WorkingFolder;

constexpr const char* kFormatting = "Formating Code in [";
constexpr const char* kHandlers = "Writing Error Handlers in [";

// Returns the index of the stage whose opening equals the given text exactly, or -1 when none
// does.
int RowOf(std::string_view opening) {
  const auto stages = Stages();
  for (std::size_t i = 0; i < stages.size(); ++i) {
    if (opening == stages[i].opening) return static_cast<int>(i);
  }
  return -1;
}

TEST(TransformStages, LastTwoRowsOfTheRun) {
  const auto stages = Stages();
  // Formatting directly before handlers, with handlers on the last row, makes the pair the table's
  // last two rows.
  const int formatting = RowOf(kFormatting);
  const int handlers = RowOf(kHandlers);
  ASSERT_GE(formatting, 0);
  ASSERT_EQ(handlers, formatting + 1);
  EXPECT_EQ(handlers, static_cast<int>(stages.size()) - 1);
  for (const int row : {formatting, handlers}) {
    // Both stages only produce new text: they have no Clean or Analyse hook and no counts.
    EXPECT_EQ(stages[row].Clean, nullptr);
    EXPECT_EQ(stages[row].Analyse, nullptr);
    EXPECT_FALSE(stages[row].counts.has_value());
  }
  // Each stage is tied to its RunOptions flag by member pointer and to its producing function by
  // function pointer.
  EXPECT_EQ(stages[formatting].option, &RunOptions::format);
  EXPECT_EQ(stages[formatting].Produce, &FormatCode);
  EXPECT_EQ(stages[handlers].option, &RunOptions::errorHandlers);
  EXPECT_EQ(stages[handlers].Produce, &WriteErrorHandlers);
}

// Records the status line each time it changes.
class StatusFrontEnd : public FrontEnd {
 public:
  void ShowMessage(const std::string&, MessageIcon, const std::string&) override {}
  // Records only status changes, and only once w is set. Each entry is the status text plus "
  // (red)" when the colour is kDarkRed and " (blue)" for any other colour.
  void ModelChanged(Change what) override {
    if (what == Change::kStatus && w != nullptr) {
      statuses.push_back(w->StatusText() + (w->StatusColor() == kDarkRed ? " (red)" : " (blue)"));
    }
  }
  const FrmTallowmere* w = nullptr;
  std::vector<std::string> statuses;
};

// The run over one module with only the two transformation stages, so what
// the other stages do to the text stays out of the picture.
class TransformRun : public ::testing::Test {
 protected:
  // view must exist before w, which takes it, and w before folder; the member order below gives
  // that. view.w is set afterwards so the front end can read the form's status.
  TransformRun() : w(view), folder(w) {
    view.w = &w;
    // Copies only the two transformation stages in table order, so formatting runs before
    // handlers.
    for (const Stage& stage : Stages()) {
      if (stage.opening == std::string_view(kFormatting) ||
          stage.opening == std::string_view(kHandlers)) {
        mine.push_back(stage);
      }
    }
    // The one module row, which CheckModule reaches as row 0.
    w.EditModules().AddItem("Module1.bas");
  }

  // Sets the two option checks and drops the statuses recorded so far, so each Run's statuses
  // stand alone.
  void Run(int format, int handlers) {
    w.SetCheck(kFormatCode, format);
    w.SetCheck(kErrorHandlers, handlers);
    view.statuses.clear();
    CheckModule(testing::FormRun(w), 0, mine);
  }

  StatusFrontEnd view;
  FrmTallowmere w;
  WorkingFolder folder;
  std::vector<Stage> mine;
};

TEST_F(TransformRun, FormatsThenAddsHandlersAndShowsEachStage) {
  const std::string module = Fixture("modLedger.bas");
  folder.Write("Module1.bas", module);
  Run(1, 1);
  // The handlers go into the formatted text, and the result is formatted again, so the file equals
  // FormatText applied on both sides of InsertErrorHandlers.
  EXPECT_EQ(folder.Read("Module1.bas"),
            FormatText(InsertErrorHandlers(FormatText(module), "Module1.bas")));
  // Each stage shows its opening in red while it works, then the same text with Done in blue. The
  // list starts with an empty status in blue and ends with All done.
  EXPECT_EQ(view.statuses, (std::vector<std::string>{
                               " (blue)",
                               "Formating Code in [Module1.bas]. (red)",
                               "Formating Code in [Module1.bas]. Done. (blue)",
                               "Writing Error Handlers in [Module1.bas]. (red)",
                               "Writing Error Handlers in [Module1.bas]. Done. (blue)",
                               "All done. (blue)",
                           }));
  EXPECT_TRUE(w.Errors().empty());
  // After the run the progress value is back at 0 and the caption is the plain title.
  EXPECT_EQ(w.ProgressValue(), 0);
  EXPECT_EQ(w.Caption(), "Tallowmere");
}

TEST_F(TransformRun, ClearOptionsLeaveTheFileAlone) {
  const std::string module = Fixture("modLedger.bas");
  folder.Write("Module1.bas", module);
  Run(0, 0);
  EXPECT_EQ(folder.Read("Module1.bas"), module);
  // With both options clear, no stage shows a status; only the empty start and All done appear.
  EXPECT_EQ(view.statuses, (std::vector<std::string>{" (blue)", "All done. (blue)"}));
}

// 8194 closers push the indent below the 16-bit range.
std::string ModuleTheFormatterCannotTake() {
  std::string text = Crlf({"Attribute VB_Name = \"Module1\"", "Private Sub Foo()"});
  for (int i = 0; i < 8194; ++i) text += "Next\r\n";
  return text + "End Sub\r\n";
}

TEST_F(TransformRun, FailedFormattingWritesNothing) {
  const std::string module = ModuleTheFormatterCannotTake();
  folder.Write("Module1.bas", module);
  Run(1, 0);
  // A formatter failure writes nothing, records one error under FormatCode, and the run still ends
  // with All done in blue.
  EXPECT_EQ(folder.Read("Module1.bas"), module);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "FormatCode");
  EXPECT_EQ(view.statuses.back(), "All done. (blue)");
}

TEST_F(TransformRun, HandlersWorkOnTheTextAFailedFormattingLeft) {
  const std::string module = ModuleTheFormatterCannotTake();
  folder.Write("Module1.bas", module);
  Run(1, 1);
  // The handler stage starts from the unformatted module, so the result is the handlers inserted
  // into the original text, with no formatting.
  EXPECT_EQ(folder.Read("Module1.bas"), InsertErrorHandlers(module, "Module1.bas"));
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "FormatCode");
}

TEST_F(TransformRun, FailedHandlersKeepTheFormattedText) {
  std::string module = Crlf({"Attribute VB_Name = \"Module1\"", "Private Sub Foo()"});
  // 33000 statement lines in one procedure make the handler writer fail, reported with number 6,
  // while the formatter still succeeds.
  for (int i = 0; i < 33000; ++i) module += "    x = 1\r\n";
  folder.Write("Module1.bas", module);
  Run(1, 1);
  // The first stage's formatted text stays in the file.
  EXPECT_EQ(folder.Read("Module1.bas"), FormatText(module));
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "WriteErrorHandlers");
  EXPECT_EQ(w.Errors()[0].number, 6);
}

TEST_F(TransformRun, MissingFileGivesOneBoxPerStageAndWritesNothing) {
  // Module1.bas was never written, so each enabled stage fails on its own, one error each in stage
  // order, and neither stage creates the file.
  Run(1, 1);
  ASSERT_EQ(w.Errors().size(), 2u);
  EXPECT_EQ(w.Errors()[0].procedure, "FormatCode");
  EXPECT_EQ(w.Errors()[1].procedure, "WriteErrorHandlers");
  EXPECT_FALSE(std::filesystem::exists(folder.Path("Module1.bas")));
  EXPECT_EQ(view.statuses.back(), "All done. (blue)");
}

// The handlers come out formatted, so formatting them again moves nothing.
TEST_F(TransformRun, SecondRunChangesNothing) {
  // Each fixture is written as Module1.bas whatever its kind and run with both stages. It is then
  // run again with and without formatting, and both repeats must leave the file as the first run
  // wrote it, so handlers are never added twice.
  for (const char* fixture : {"Inventory.cls", "frmOrders.frm", "modLedger.bas", "modUnix.bas"}) {
    SCOPED_TRACE(fixture);
    folder.Write("Module1.bas", Fixture(fixture));
    Run(1, 1);
    const std::string once = folder.Read("Module1.bas");
    for (const int format : {1, 0}) {
      Run(format, 1);
      EXPECT_EQ(folder.Read("Module1.bas"), once);
    }
  }
}

}  // namespace
}  // namespace tallowmere
