// A name counts as used wherever it stands as a whole word: after it a type
// suffix (older BASIC style), a colon between statements, before it a tab.
// On a project written in each of these ways a whole run marks, or removes,
// only the declarations nothing uses, and what a removal leaves refers to
// nothing it removed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::ReadFile;
using testing::RunCli;
using Finding = std::tuple<std::string, std::string, std::string>;  // module, kind, name

bool HasWord(const std::string& text, const std::string& name) {
  return std::regex_search(text, std::regex("(^|[^A-Za-z0-9_])" + name + "([^A-Za-z0-9_]|$)"));
}

class WordUses : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    testing::CopySourceTree(std::string(TALLOWMERE_FIXTURES_DIR) + "/analysis/Stopwatch",
                      temp / "Stopwatch");
  }
  testing::TempFolder temp;
};

TEST_P(WordUses, OnlyWhatNothingUsesIsTaken) {
  const std::string mode = GetParam();
  const auto result = RunCli({"--json", mode, temp / "Stopwatch/Stopwatch.vbp"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto report = nlohmann::json::parse(result.out);

  std::set<Finding> found;
  for (const auto& finding : report["findings"]) {
    EXPECT_EQ(finding["verdict"], "unused") << finding.dump();
    found.emplace(finding["module"], finding["kind"], finding["name"]);
  }
  // "Option Private Module" declares nothing, the suffixed declarations count
  // themselves, and every use through a suffix, colon, tab or operator holds.
  const std::set<Finding> unused = {{"clsWatch.cls", "Private", "mSpare"},
                                    {"modClock.bas", "Private", "mStale"},
                                    {"modLegacy.bas", "Private", "mUnusedTotal"},
                                    {"modLegacy.bas", "Dim", "spare"}};
  EXPECT_EQ(found, unused);

  if (mode != "--remove") return;
  for (const auto& entry : report["modules"]) {
    const std::string module = entry;
    const std::string text = ReadFile(temp / ("Stopwatch/Clean_Stopwatch/" + module));
    for (const auto& [owner, kind, name] : unused) {
      EXPECT_FALSE(HasWord(text, name)) << name << " still in " << module;
    }
    if (module == "modLegacy.bas") {
      EXPECT_NE(text.find("\r\nOption Private Module\r\n"), std::string::npos);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, WordUses, ::testing::Values("--mark", "--remove"),
                         [](const auto& info) { return std::string(info.param + 2); });

}  // namespace
}  // namespace tallowmere
