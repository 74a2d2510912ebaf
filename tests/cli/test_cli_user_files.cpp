// The user's own files: every option combination that changes what a run
// does, run on the built program over a copy of the example project (and
// the module it shares from a sibling folder), leaves every file outside
// the working folder as it was, by content hash and by modification time,
// and creates nothing outside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;
using testing::RunCli;

using testing::Fingerprints;

// The option sets that give a run different work: each analysis on or off,
// formatting and error handlers on or off, and unused code marked, removed,
// or removed with every comment.
std::vector<std::vector<std::string>> OptionSets() {
  const std::vector<std::vector<std::string>> removal = {
      {"--mark"}, {"--remove"}, {"--strip-comments"}};
  std::vector<std::vector<std::string>> sets;
  for (int bits = 0; bits < 32; ++bits) {
    for (const auto& remove : removal) {
      std::vector<std::string> args = {
          bits & 1 ? "--dim" : "--no-dim", bits & 2 ? "--private" : "--no-private",
          bits & 4 ? "--public" : "--no-public", bits & 8 ? "--format" : "--no-format",
          bits & 16 ? "--error-handlers" : "--no-error-handlers"};
      args.insert(args.end(), remove.begin(), remove.end());
      sets.push_back(args);
    }
  }
  for (const std::string module :
       {"CInvoiceLine.cls", "frmInvoice.frm", "modBilling.bas", "modTax.bas", "Tools.bas"}) {
    sets.push_back({"--module", module});
    sets.push_back({"--module", module, "--strip-comments"});
  }
  return sets;
}

std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& arg : args) text += arg + " ";
  return text;
}

TEST(UserFiles, NoOptionSetTouchesAFileOutsideTheWorkingFolder) {
  testing::TempFolder temp;
  testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples", temp.Path());
  const std::string working = temp / "Billing/Clean_Billing";
  fs::remove_all(working);
  const auto before = Fingerprints(temp.Path(), working);
  ASSERT_EQ(before.count(temp / "Shared/Tools.bas"), 1u);

  for (auto args : OptionSets()) {
    args.push_back(temp / "Billing/Billing.vbp");
    const auto result = RunCli(args);
    ASSERT_EQ(result.exitCode, 0) << Joined(args) << "\n" << result.err;
    ASSERT_EQ(Fingerprints(temp.Path(), working), before) << Joined(args);
    for (const auto& item : fs::directory_iterator(working)) {
      ASSERT_TRUE(item.is_regular_file()) << item.path();
      ASSERT_FALSE(item.path().filename().string().ends_with(".tmp")) << item.path();
    }
  }
  // The working folder holds the copies, the lock file and the .gitignore
  // that keeps it out of git status, nothing else.
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(working)) {
    names.push_back(item.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{
                ".gitignore", ".tallowmere-run.txt", ".tallowmere.lock", "Billing.vbp", "Billing.vbw", "CInvoiceLine.cls",
                "Tools.bas", "frmInvoice.frm", "frmInvoice.frx", "modBilling.bas", "modTax.bas"}));
}

}  // namespace
}  // namespace tallowmere
