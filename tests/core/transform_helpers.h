#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/form/frm_tallowmere.h"
#include "support/temp_folder.h"

namespace tallowmere::testing_transform {

using testing::Crlf;
using testing::ReadFile;
using testing::WriteFile;

inline std::string Fixture(const std::string& name) {
  const std::string text = ReadFile(std::string(TALLOWMERE_FIXTURES_DIR) + "/transform/" + name);
  EXPECT_FALSE(text.empty()) << "missing fixture " << name;
  return text;
}

// A project folder with its working folder, set up in the model as opening a
// project leaves it.
class WorkingFolder {
 public:
  explicit WorkingFolder(FrmTallowmere& w) : project_(temp_.Path()) {
    std::filesystem::create_directories(project_ / "Clean_Proj");
    w.project.ProjectFolder = project_.string() + "/";
    w.project.ProjectFolderName = "Proj";
    w.project.CleanFolderName = "Clean_Proj";
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  std::filesystem::path Path(const std::string& fileName) const {
    return project_ / "Clean_Proj" / fileName;
  }
  void Write(const std::string& fileName, std::string_view text) const {
    WriteFile(Path(fileName), text);
  }
  std::string Read(const std::string& fileName) const { return ReadFile(Path(fileName)); }

 private:
  testing::TempFolder temp_;
  std::filesystem::path project_;
};

}  // namespace tallowmere::testing_transform
