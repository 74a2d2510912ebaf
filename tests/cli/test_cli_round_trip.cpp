// Cleaning stays clean: a project cleaned, its working modules taken back
// over the user's files, and cleaned again with the same options, comes out
// of the second round as it went in. Only an analysis that finds what the
// first round's removals left unused may change a module again, and not
// even that after --until-stable, which runs the analyses to their end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;
using testing::CopySourceTree;
using testing::ReadFile;
using testing::RunCli;
using testing::TempFolder;
using testing::WriteFile;

const std::string kGenerator = std::string(TALLOWMERE_BINARY_DIR) + "/bench/tallowmere-genproject";

// A project to clean: its folder (copied whole), the project file in it.
struct Project {
  const char* name;
  const char* folder;  // from the source tree; "seed N" for a generated one
  const char* file;
};

const Project kProjects[] = {
    {"Billing", "examples", "Billing/Billing.vbp"},
    {"Orders", "tests/fixtures/fixpoint", "Orders/Orders.vbp"},
    {"Payroll", "tests/fixtures/analysis", "Payroll/Payroll.vbp"},
    {"Stopwatch", "tests/fixtures/analysis", "Stopwatch/Stopwatch.vbp"},
    {"Ledger", "tests/fixtures/prepare", "Ledger/Ledger.vbp"},
    {"Inventory", "tests/fixtures/open_project", "Inventory/Inventory.vbp"},
    {"Generated1", "seed 1", "Ledger/Ledger.vbp"},
    {"Generated2", "seed 2", "Ledger/Ledger.vbp"},
};

struct OptionSet {
  const char* name;
  std::vector<std::string> options;
};

const OptionSet kOptionSets[] = {
    {"Defaults", {}},
    {"Remove", {"--remove"}},
    {"UntilStable", {"--until-stable"}},
    {"UntilStableRemove", {"--until-stable", "--remove"}},
    // Every option on: comments stripped (which removes), self uses left out.
    {"EveryOption", {"--strip-comments", "--ignore-self-uses"}},
    {"EveryOptionUntilStable", {"--strip-comments", "--ignore-self-uses", "--until-stable"}},
    {"HandlersWithoutFormatting", {"--no-format", "--handlers", "reraise"}},
    {"FormattingAlone", {"--no-dim", "--no-private", "--no-public", "--no-error-handlers"}},
    {"Structured", {"--layout", "structured"}},
    {"StructuredUntilStable", {"--layout", "structured", "--until-stable", "--remove"}},
};

bool IsUntilStable(const OptionSet& set) {
  for (const std::string& option : set.options) {
    if (option == "--until-stable") return true;
  }
  return false;
}

// The user's module files by their working file's name: each module entry
// of the project file, its path relative to the project's folder.
std::map<std::string, fs::path> ModuleFiles(const fs::path& projectFile) {
  std::map<std::string, fs::path> files;
  for (std::string line : testing::Lines(ReadFile(projectFile))) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    if (key != "Form" && key != "Module" && key != "Class" && key != "UserControl" &&
        key != "PropertyPage" && key != "Designer" && key != "UserDocument") {
      continue;
    }
    std::string entry = line.substr(equals + 1);
    if (const auto semicolon = entry.find("; "); semicolon != std::string::npos) {
      entry = entry.substr(semicolon + 2);
    }
    for (char& c : entry) {
      if (c == '\\') c = '/';
    }
    files[fs::path(entry).filename().string()] = projectFile.parent_path() / entry;
  }
  return files;
}

class RoundTrip : public ::testing::TestWithParam<std::tuple<Project, OptionSet>> {
 protected:
  void SetUp() override {
    const Project& project = std::get<0>(GetParam());
    const std::string folder = project.folder;
    if (folder.starts_with("seed ")) {
      if (!fs::exists(kGenerator)) GTEST_SKIP() << "built without the benchmarks";
      const std::string command = "'" + kGenerator + "' --modules 6 --lines 2400 --seed " +
                                  folder.substr(5) + " '" + (temp / "Ledger") +
                                  "' >/dev/null 2>&1";
      ASSERT_EQ(std::system(command.c_str()), 0);
    } else {
      CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/" + folder, temp.Path());
    }
    projectFile = temp / project.file;
    working = fs::path(projectFile).parent_path() /
              ("Clean_" + fs::path(projectFile).parent_path().filename().string());
    fs::remove_all(working);
  }

  nlohmann::json Clean(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--quiet", "--json"};
    const auto& options = std::get<1>(GetParam()).options;
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(projectFile.string());
    const auto result = RunCli(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    auto report = nlohmann::json::parse(result.out);
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
    return report;
  }

  // Every working module over the user's file it was copied from.
  void TakeBack() {
    for (const auto& [name, user] : ModuleFiles(projectFile)) {
      WriteFile(user, ReadFile(working / name));
    }
  }

  TempFolder temp;
  fs::path projectFile;
  fs::path working;
};

TEST_P(RoundTrip, TheSecondRoundChangesNoFile) {
  const OptionSet& set = std::get<1>(GetParam());
  Clean();
  TakeBack();
  const nlohmann::json second = Clean();
  // The modules where the second round judged something: only an analysis
  // that went one round only may find what the first round left unused. A
  // procedure left without a handler is told of again, its file unchanged.
  std::set<std::string> judged;
  for (const auto& finding : second["findings"]) {
    if (finding["verdict"] != "kept" && finding["verdict"] != "no handler") {
      judged.insert(finding["module"].get<std::string>());
    }
  }
  if (IsUntilStable(set)) {
    EXPECT_TRUE(judged.empty()) << second["findings"].dump(1);
  }
  for (const auto& [name, user] : ModuleFiles(projectFile)) {
    if (judged.count(name) > 0) continue;
    EXPECT_EQ(ReadFile(working / name), ReadFile(user)) << name;
  }
}

class CheckAfterRoundTrip : public RoundTrip {};

// A check reaches the analyses' fixpoint: a project cleaned until stable
// and taken back passes it.
TEST_P(CheckAfterRoundTrip, PassesOnTheProjectTakenBack) {
  Clean();
  TakeBack();
  std::vector<std::string> args = {"--quiet", "--check"};
  for (const std::string& option : std::get<1>(GetParam()).options) {
    if (option != "--until-stable") args.push_back(option);
  }
  args.push_back(projectFile.string());
  const auto result = RunCli(args);
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

std::string RoundTripName(
    const ::testing::TestParamInfo<std::tuple<Project, OptionSet>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Projects, RoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kProjects),
                                            ::testing::ValuesIn(kOptionSets)),
                         RoundTripName);

std::vector<OptionSet> UntilStableSets() {
  std::vector<OptionSet> sets;
  for (const OptionSet& set : kOptionSets) {
    if (IsUntilStable(set)) sets.push_back(set);
  }
  return sets;
}

INSTANTIATE_TEST_SUITE_P(Projects, CheckAfterRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kProjects),
                                            ::testing::ValuesIn(UntilStableSets())),
                         RoundTripName);

}  // namespace
}  // namespace tallowmere
