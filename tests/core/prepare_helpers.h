#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "core/run/frm_tallowmere.h"

namespace tallowmere::testing_prepare {

// A module text: every line followed by CR LF, as the IDE saves it.
inline std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A project folder with its working folder, as opening a project leaves
// them, removed again at the end of the test.
class WorkingFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    project_ = std::filesystem::path(::testing::TempDir()) /
               ("prepare_" + std::to_string(::getpid())) / name / "Ledger";
    std::filesystem::remove_all(project_);
    std::filesystem::create_directories(project_ / "Clean_Ledger");
    w.state.ProjectFolder = project_.string() + "/";
    w.state.ProjectFolderName = "Ledger";
    w.state.CleanFolderName = "Clean_Ledger";
  }
  void TearDown() override { std::filesystem::remove_all(project_.parent_path()); }

  std::filesystem::path Working(const std::string& name) const {
    return project_ / "Clean_Ledger" / name;
  }
  void Put(const std::string& name, std::string_view text) { WriteBytes(Working(name), text); }
  std::string Get(const std::string& name) const { return ReadBytes(Working(name)); }

  SilentFrontEnd view;
  FrmTallowmere w{view};
  std::filesystem::path project_;
};

}  // namespace tallowmere::testing_prepare
