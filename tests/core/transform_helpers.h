#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/run/frm_tallowmere.h"

namespace tallowmere::testing_transform {

// Lines joined as the stages write them: each followed by CR LF.
inline std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string Fixture(const std::string& name) {
  const std::string text =
      ReadBytes(std::filesystem::path(TALLOWMERE_FIXTURES_DIR) / "transform" / name);
  EXPECT_FALSE(text.empty()) << "missing fixture " << name;
  return text;
}

// A project folder with its working folder, set up in the model as opening a
// project leaves it.
class WorkingFolder {
 public:
  explicit WorkingFolder(FrmTallowmere& w) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    project_ = std::filesystem::path(::testing::TempDir()) /
               (std::string("transform_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(project_);
    std::filesystem::create_directories(project_ / "Clean_Proj");
    w.state.ProjectFolder = project_.string() + "/";
    w.state.ProjectFolderName = "Proj";
    w.state.CleanFolderName = "Clean_Proj";
  }
  ~WorkingFolder() { std::filesystem::remove_all(project_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  std::filesystem::path Path(const std::string& fileName) const {
    return project_ / "Clean_Proj" / fileName;
  }
  void Write(const std::string& fileName, std::string_view text) const {
    std::ofstream out(Path(fileName), std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  std::string Read(const std::string& fileName) const { return ReadBytes(Path(fileName)); }

 private:
  std::filesystem::path project_;
};

}  // namespace tallowmere::testing_transform
