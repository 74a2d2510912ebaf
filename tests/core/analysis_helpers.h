#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/project/line_source.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere::testing_analysis {

// Lines as the stages write them: each followed by CR LF.
inline std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

// The lines of a text as the module read loop gives them.
inline std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  LineSource source(text);
  while (!source.AtEnd()) lines.emplace_back(source.ReadLine());
  return lines;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(TALLOWMERE_FIXTURES_DIR) / "analysis" / name;
}

inline std::string Fixture(const std::string& name) {
  EXPECT_TRUE(std::filesystem::exists(FixturePath(name))) << "missing fixture " << name;
  return ReadBytes(FixturePath(name));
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
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("analysis_" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Ledger" / "Clean_Ledger");
    w.state.ProjectFolder = (root_ / "Ledger").string() + "/";
    w.state.ProjectFolderName = "Ledger";
    w.state.CleanFolderName = "Clean_Ledger";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path Working(const std::string& name) const {
    return root_ / "Ledger" / "Clean_Ledger" / name;
  }
  // Puts a module in the working folder and in the module list.
  void AddModule(const std::string& name, std::string_view text) {
    WriteBytes(Working(name), text);
    w.EditModules().AddItem(name);
  }
  std::string Get(const std::string& name) const { return ReadBytes(Working(name)); }
  void SetObjects(std::initializer_list<const char*> objects) {
    w.ListObjects.Clear();
    for (const char* object : objects) w.ListObjects.Append(object);
  }
  void SetRemove(bool remove) { w.SetCheck(kRemoveUnused, remove ? 1 : 0); }

  StatusLog view;
  FrmTallowmere w{view};
  std::filesystem::path root_;
};

}  // namespace tallowmere::testing_analysis
