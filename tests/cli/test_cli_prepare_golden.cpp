#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kModules = {"modLedgerData.bas", "modBankNotes.bas", "clsEntry.cls",
                                           "frmLedger.frm",     "ucAmount.ctl",     "ppgAmount.pag"};

using tallowmere::testing::ReadFile;
using tallowmere::testing::TempFolder;

fs::path Fixtures() { return fs::path(TALLOWMERE_FIXTURES_DIR) / "prepare"; }

// Every analysis off: what the working copy holds is the first cleaning's
// work alone, with long lines fitted after the last module.
int RunCli(const fs::path& project, const std::string& extra) {
  const std::string command = std::string("\"") + TALLOWMERE_CLI +
                              "\" --no-dim --no-private --no-public --no-format "
                              "--no-error-handlers --quiet " +
                              extra + " \"" + project.string() + "\" > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct GoldenCase {
  const char* name;
  const char* options;
  const char* expected;  // folder of the golden files
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class PrepareGolden : public ::testing::TestWithParam<GoldenCase> {
 protected:
  void SetUp() override {
    root_ = temp_.Path();
    tallowmere::testing::CopySourceTree((Fixtures() / "Ledger").string(),
                                        (root_ / "Ledger").string());
  }
  TempFolder temp_;
  fs::path root_;
};

TEST_P(PrepareGolden, WorkingCopyMatchesTheGoldenFiles) {
  ASSERT_EQ(RunCli(root_ / "Ledger" / "Ledger.vbp", GetParam().options), 0);
  const fs::path clean = root_ / "Ledger" / "Clean_Ledger";
  for (const std::string& module : kModules) {
    EXPECT_EQ(ReadFile(clean / module), ReadFile(Fixtures() / GetParam().expected / module))
        << module;
    // The user's own files are only read.
    EXPECT_EQ(ReadFile(root_ / "Ledger" / module), ReadFile(Fixtures() / "Ledger" / module))
        << module;
  }
  for (const char* companion : {"frmLedger.frx", "ucAmount.ctx"}) {
    EXPECT_EQ(ReadFile(clean / companion), ReadFile(Fixtures() / "Ledger" / companion));
  }
}

// A project made of the cleaned modules comes out of a second run unchanged:
// the first cleaning joins the fitted pieces again and fits them the same way.
TEST_P(PrepareGolden, SecondRunOverTheOutputChangesNothing) {
  const fs::path again = root_ / "Again";
  fs::create_directories(again);
  fs::copy_file(Fixtures() / "Ledger" / "Ledger.vbp", again / "Ledger.vbp");
  for (const std::string& module : kModules) {
    fs::copy_file(Fixtures() / GetParam().expected / module, again / module);
  }
  ASSERT_EQ(RunCli(again / "Ledger.vbp", GetParam().options), 0);
  for (const std::string& module : kModules) {
    EXPECT_EQ(ReadFile(again / "Clean_Again" / module),
              ReadFile(Fixtures() / GetParam().expected / module))
        << module;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, PrepareGolden,
                         ::testing::Values(GoldenCase{"CommentsKept", "", "expected"},
                                           GoldenCase{"CommentsRemoved", "--strip-comments",
                                                      "expected_no_comments"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
