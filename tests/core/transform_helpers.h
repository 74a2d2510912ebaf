#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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

// A layout case of the formatter's table tests: a module's lines after its
// name line as read, and as the formatter writes them.
struct LayoutCase {
  const char* name;
  std::vector<std::string> read;
  std::vector<std::string> written;

  std::string ReadText() const { return UnderNameLine(read); }
  std::string WrittenText() const { return UnderNameLine(written); }

 private:
  static std::string UnderNameLine(const std::vector<std::string>& lines) {
    std::vector<std::string> all = {"Attribute VB_Name = \"M\""};
    all.insert(all.end(), lines.begin(), lines.end());
    return Crlf(all);
  }
};

inline void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

inline std::string LayoutCaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
  return info.param.name;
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
