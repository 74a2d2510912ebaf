// The engine's folders are layers: each may include only the folders below
// it (docs/ARCHITECTURE.md draws them), so that a stage never reaches up into
// the form or the run that calls it, and the form never into a stage: a
// stage is a function of text, and only steps/ puts it on the working files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

// Each folder of src/core with the folders it may include besides itself.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"base", {}},
    {"files", {"base"}},
    {"project", {"base", "files"}},
    {"stage_api", {"base"}},
    {"project_run", {"base", "files", "project", "stage_api"}},
    {"prepare", {"base", "files", "project", "stage_api"}},
    {"analysis", {"base", "files", "project", "stage_api", "prepare"}},
    {"transform", {"base", "files", "project", "stage_api"}},
    {"steps",
     {"base", "files", "project", "stage_api", "project_run", "prepare", "analysis",
      "transform"}},
    {"form", {"base", "files", "project", "stage_api", "project_run"}},
    {"run",
     {"base", "files", "project", "stage_api", "project_run", "prepare", "analysis",
      "transform", "steps", "form"}},
};

// Every "#include "..."" of the engine that breaks the layers, as
// "file: included header".
std::vector<std::string> UpwardIncludes(const fs::path& core) {
  std::vector<std::string> wrong;
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(core)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), core);
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    const std::string folder = relative.begin()->string();
    const auto allowed = kMayInclude.find(folder);
    if (allowed == kMayInclude.end() || relative.parent_path() != folder) {
      wrong.push_back(relative.generic_string() + ": a file outside the layers");
      continue;
    }
    std::istringstream lines(testing::ReadFile(entry.path().string()));
    for (std::string line; std::getline(lines, line);) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const fs::path header = match[1].str();
      std::vector<std::string> parts;
      for (const fs::path& part : header) parts.push_back(part.string());
      const bool layered = parts.size() == 3 && parts[0] == "core" &&
                           (parts[1] == folder || allowed->second.count(parts[1]) == 1);
      if (!layered) wrong.push_back(relative.generic_string() + ": " + header.string());
    }
  }
  return wrong;
}

TEST(Layers, NoEngineFolderIncludesAHeaderFromAFolderAboveIt) {
  const fs::path core = fs::path(TALLOWMERE_SOURCE_DIR) / "src" / "core";
  const auto wrong = UpwardIncludes(core);
  std::string list;
  for (const auto& item : wrong) list += "\n  " + item;
  EXPECT_TRUE(wrong.empty()) << list;
}

// The check itself: an include from a folder above, from outside the engine
// and a file beside the layers are all caught; includes downward pass.
TEST(Layers, TheCheckFindsEachKindOfWrongInclude) {
  testing::TempFolder temp;
  const std::string core = temp / "core";
  testing::WriteFile(core + "/base/failure.h", "#pragma once\n#include <string>\n");
  testing::WriteFile(core + "/form/frm.h", "#include \"core/base/failure.h\"\n");
  testing::WriteFile(core + "/analysis/dim.cpp",
                     "#include \"core/base/failure.h\"\n#include \"core/form/frm.h\"\n"
                     "#include \"core/run/cleaning_run.h\"\n");
  testing::WriteFile(core + "/steps/dim_step.cpp",
                     "#include \"core/form/frm.h\"\n#include \"core/analysis/dim.h\"\n");
  testing::WriteFile(core + "/project/files.cpp", "  #  include \"window/main_window.h\"\n");
  testing::WriteFile(core + "/misc/helper.h", "\n");
  testing::WriteFile(core + "/helper.h", "\n");
  const std::vector<std::string> expected = {
      "analysis/dim.cpp: core/form/frm.h", "analysis/dim.cpp: core/run/cleaning_run.h",
      "steps/dim_step.cpp: core/form/frm.h",
      "project/files.cpp: window/main_window.h", "misc/helper.h: a file outside the layers",
      "helper.h: a file outside the layers"};
  auto wrong = UpwardIncludes(core);
  std::sort(wrong.begin(), wrong.end());
  auto sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(wrong, sorted);
}

}  // namespace
}  // namespace tallowmere
