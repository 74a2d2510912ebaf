#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/analysis_result.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/line_source.h"
#include "core/stage_api/stage_events.h"
#include "support/temp_folder.h"

namespace tallowmere::testing_analysis {

using testing::Crlf;
using testing::ReadFile;
using testing::WriteFile;

// The lines of a text as the module read loop gives them.
inline std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  LineSource source(text);
  while (!source.AtEnd()) lines.emplace_back(source.ReadLine());
  return lines;
}

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(TALLOWMERE_FIXTURES_DIR) / "analysis" / name;
}

inline std::string Fixture(const std::string& name) {
  EXPECT_TRUE(std::filesystem::exists(FixturePath(name))) << "missing fixture " << name;
  return ReadFile(FixturePath(name));
}

// Events that keep the procedures whose failures an analysis reported.
class FailureLog : public NoEvents {
 public:
  void Failed(const Failure&, std::string_view procedure) override {
    failed.emplace_back(procedure);
  }
  std::vector<std::string> failed;
};

// An analysis's input for a module of a form, with its objects.
inline AnalysisInput InputFor(const std::string& fileName, std::span<const std::string> objects,
                              bool remove = false) {
  return {fileName, objects, remove, "\r\n"};
}

// A front end that keeps every status text the model showed.
class StatusLog : public FrontEnd {
 public:
  void ShowMessage(const std::string&, MessageIcon, const std::string&) override {}
  void ModelChanged(Change what) override {
    if (what == Change::kStatus && model != nullptr) statuses.push_back(model->StatusText());
    if (what == Change::kLabels && failOnLabels) throw MakeFailure(VbError::kOutOfMemory);
  }
  const FrmTallowmere* model = nullptr;
  std::vector<std::string> statuses;
  // Makes every label update fail, to reach the failure paths of the scans.
  bool failOnLabels = false;
};

// A model over a project folder with its working folder, as opening a
// project leaves them; the folder goes at the end of the test.
class AnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.model = &w;
    root_ = temp_.Path();
    std::filesystem::create_directories(root_ / "Ledger" / "Clean_Ledger");
    w.project.ProjectFolder = (root_ / "Ledger").string() + "/";
    w.project.ProjectFolderName = "Ledger";
    w.project.CleanFolderName = "Clean_Ledger";
  }
  std::filesystem::path Working(const std::string& name) const {
    return root_ / "Ledger" / "Clean_Ledger" / name;
  }
  // Puts a module in the working folder and in the module list.
  void AddModule(const std::string& name, std::string_view text) {
    WriteFile(Working(name), text);
    w.EditModules().AddItem(name);
  }
  std::string Get(const std::string& name) const { return ReadFile(Working(name)); }
  // The module's objects, as its first cleaning would give them.
  void SetObjects(std::initializer_list<const char*> names) { objects.assign(names.begin(), names.end()); }
  void SetRemove(bool remove) { w.SetCheck(kRemoveUnused, remove ? 1 : 0); }

  testing::TempFolder temp_;
  StatusLog view;
  FrmTallowmere w{view};
  std::vector<std::string> objects;
  std::filesystem::path root_;
};

}  // namespace tallowmere::testing_analysis
