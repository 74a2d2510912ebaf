// Every fuzz target's invariant check over its seed corpus and over the
// inputs that once broke it (tests/fuzz/regressions/<target>/), so each fix
// a fuzzer led to stays proven in the normal build, without clang.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/checks/all_checks.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

// A target's seeds are its own folder in corpus/ when it has one, otherwise
// the modules every target that takes a module starts from (as scripts/fuzz
// gives them).
std::vector<std::string> InputsOf(const std::string& target) {
  std::vector<std::string> paths;
  const std::string fuzz = std::string(TALLOWMERE_SOURCE_DIR) + "/tests/fuzz/";
  std::string seeds = fuzz + "corpus/" + target;
  if (!fs::is_directory(seeds)) seeds = fuzz + "corpus/modules";
  for (const std::string& folder : {seeds, fuzz + "regressions/" + target}) {
    if (!fs::is_directory(folder)) continue;
    for (const auto& item : fs::directory_iterator(folder)) {
      if (item.is_regular_file()) paths.push_back(item.path().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

namespace fuzz {
void PrintTo(const NamedCheck& check, std::ostream* out) { *out << check.target; }
}  // namespace fuzz

namespace {

class FuzzReplay : public ::testing::TestWithParam<fuzz::NamedCheck> {};

TEST_P(FuzzReplay, EveryKeptInputHoldsTheInvariants) {
  const auto inputs = InputsOf(GetParam().target);
  ASSERT_FALSE(inputs.empty()) << "no seed for " << GetParam().target;
  for (const std::string& path : inputs) {
    const std::string input = testing::ReadFile(path);
    try {
      GetParam().check(input);
    } catch (const std::exception& error) {
      ADD_FAILURE() << fs::path(path).filename().string() << ": " << error.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::kChecks),
                         [](const auto& info) { return std::string(info.param.target); });

}  // namespace
}  // namespace tallowmere
