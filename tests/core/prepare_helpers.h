#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/row_table.h"
#include "core/form/frm_tallowmere.h"
#include "core/prepare/first_cleaning.h"
#include "core/stage_api/stage_events.h"
#include "core/steps/first_cleaning_step.h"
#include "support/temp_folder.h"
#include "support/form_run.h"
#include "core/steps/step_events.h"

namespace tallowmere::testing_prepare {

using testing::Crlf;
using testing::ReadFile;
using testing::WriteFile;

// The first cleaning's text with the options of w, telling w what the stage
// tells the form.
inline std::string CleanedOn(FrmTallowmere& w, std::string_view fileName, std::string_view text,
                             RowTable& objects) {
  testing::FormRun run(w);
  StepEvents events(run);
  return FirstCleaningText(text, CleaningInputOf(run, fileName), events, objects);
}

// A project folder with its working folder, as opening a project leaves
// them, removed again at the end of the test.
class WorkingFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = std::filesystem::path(temp_.Path()) / "Ledger";
    std::filesystem::create_directories(project_ / "Clean_Ledger");
    w.project.ProjectFolder = project_.string() + "/";
    w.project.ProjectFolderName = "Ledger";
    w.project.CleanFolderName = "Clean_Ledger";
  }
  std::filesystem::path Working(const std::string& name) const {
    return project_ / "Clean_Ledger" / name;
  }
  void Put(const std::string& name, std::string_view text) {
    WriteFile(Working(name).string(), std::string(text));
  }
  std::string Get(const std::string& name) const { return ReadFile(Working(name).string()); }

  testing::TempFolder temp_;
  SilentFrontEnd view;
  FrmTallowmere w{view};
  std::filesystem::path project_;
};

}  // namespace tallowmere::testing_prepare
