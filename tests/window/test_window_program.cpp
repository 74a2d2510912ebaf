// The window's program as a script or a file manager starts it: a project
// named on the command line opens, and with --run or --screenshot no box
// waits for a click.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string err;
};

class WindowProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy of the program, so that the options it keeps beside itself are
    // this test's own, and of the example project.
    fs::create_directories(temp / "bin");
    fs::copy_file(TALLOWMERE_WINDOW_PROGRAM, temp / "bin/tallowmere");
    testing::CopyTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples/Billing", temp / "Billing");
    testing::CopyTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples/Shared", temp / "Shared");
    fs::remove_all(temp / "Billing/Clean_Billing");
  }

  // Runs the program; a box that waited for a click would hang it, so a
  // generous limit turns that into a failure instead. In a sanitized build
  // the leaks the desktop libraries keep until exit are not the program's.
  Outcome Run(const std::string& arguments) {
    const std::string command = "cd " + temp.Path() +
                                " && ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"" +
                                " QT_QPA_PLATFORM=offscreen timeout 120 bin/tallowmere " +
                                arguments + " >/dev/null 2>err";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::ReadFile(temp / "err")};
  }

  // The options the program will start with, as ten records.
  void StoreOptions(const std::vector<int>& values) {
    std::string bytes(values.size() * 128, '\0');
    for (std::size_t i = 0; i < values.size(); ++i) bytes[i * 128] = static_cast<char>(values[i]);
    testing::WriteFile(temp / "bin/UserData.txt", bytes);
  }

  testing::TempFolder temp;
};

TEST_F(WindowProgram, APlainProjectArgumentOpensThatProject) {
  const Outcome outcome = Run("--screenshot shot.png Billing/Billing.vbp");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(fs::exists(temp / "Billing/Clean_Billing/modTax.bas"));
  EXPECT_GT(fs::file_size(temp / "shot.png"), 0u);
}

// The first-start options want a selected module: the box is written out,
// and an information box is no failure.
TEST_F(WindowProgram, AScriptedRunWritesTheBoxAndGoesOn) {
  const Outcome outcome = Run("--run --screenshot shot.png Billing/Billing.vbp");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("Please, select some module from the modules list."),
            std::string::npos)
      << outcome.err;
}

TEST_F(WindowProgram, AnErrorBoxEndsAScriptWithStatusOne) {
  // A stored value no box takes fails while loading, before any project.
  StoreOptions({1, 0, 1, 1, 1, 0, 1, 1, 0, 7});
  const Outcome outcome = Run("--run --screenshot shot.png Billing/Billing.vbp");
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_NE(outcome.err.find("(GetUserData) of (frmTallowmere)."), std::string::npos)
      << outcome.err;
  EXPECT_TRUE(fs::exists(temp / "Billing/Clean_Billing/modTax.bas")) << "the script went on";
}

}  // namespace
}  // namespace tallowmere
