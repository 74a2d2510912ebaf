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
  std::string out;
};

class WindowProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy of the program, so that the options it keeps beside itself are
    // this test's own, and of the example project.
    fs::create_directories(temp / "bin");
    fs::copy_file(TALLOWMERE_WINDOW_PROGRAM, temp / "bin/tallowmere");
    testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples/Billing",
                            temp / "Billing");
    testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples/Shared",
                            temp / "Shared");
  }

  // Runs the program; a box that waited for a click would hang it, so a
  // generous limit turns that into a failure instead. In a sanitized build
  // the leaks the desktop libraries keep until exit are not the program's.
  // The user's own options folder is the test's, so a fresh install is one.
  Outcome Run(const std::string& arguments, const std::string& display = "QT_QPA_PLATFORM=offscreen") {
    const std::string command = "cd " + temp.Path() +
                                " && ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"" +
                                " XDG_CONFIG_HOME=" + temp.Path() + "/config " + display +
                                " timeout 120 bin/tallowmere " + arguments + " >out 2>err";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::ReadFile(temp / "err"),
            testing::ReadFile(temp / "out")};
  }

  bool Marked(const std::string& module) {
    const fs::path copy = fs::path(temp / "Billing/Clean_Billing") / module;
    return fs::exists(copy) && testing::ReadFile(copy).find("'~~Unused~~") !=
           std::string::npos;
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

// The first-start options want a selected module, and none is: the box is
// written out, and a scripted run that cleaned nothing is no success. The
// scope flags say what the script means, whatever the stored options say.
TEST_F(WindowProgram, AScriptedRunCoversTheModulesItsScopeFlagsName) {
  struct Case {
    const char* arguments;
    int status;
    bool taxMarked;      // modTax.bas has an unused Private
    bool invoiceMarked;  // so has CInvoiceLine.cls
    const char* said;
  };
  const Case cases[] = {
      {"--run --screenshot shot.png Billing/Billing.vbp", 1, false, false,
       "Please, select some module from the modules list."},
      {"--all --run --screenshot shot.png Billing/Billing.vbp", 0, true, true, ""},
      {"--open Billing/Billing.vbp --module MODTAX.BAS --run --screenshot shot.png", 0, true,
       false, ""},
      {"--module nosuch.bas --run Billing/Billing.vbp", 2, false, false,
       "the project has no module nosuch.bas; its modules are:"},
      {"--module modTax.bas --run", 2, false, false, "--module needs a project"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    fs::remove_all(temp / "Billing/Clean_Billing");
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    EXPECT_EQ(Marked("modTax.bas"), c.taxMarked);
    EXPECT_EQ(Marked("CInvoiceLine.cls"), c.invoiceMarked);
    if (c.status == 1) {
      EXPECT_NE(outcome.err.find("--all or --module NAME"), std::string::npos) << outcome.err;
    }
  }
}

// Asked on a server or in a build job, where no display is: the answers
// need none, and a mistyped option is a usage error.
TEST_F(WindowProgram, HelpVersionAndUsageErrorsNeedNoDisplay) {
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
  const Outcome version = Run("--version", noDisplay);
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out.rfind("Tallowmere ", 0), 0u) << version.out;
  const Outcome help = Run("--help", noDisplay);
  EXPECT_EQ(help.status, 0) << help.err;
  for (const char* option : {"--open", "--all", "--module", "--run", "--screenshot"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
  }
  const Outcome wrong = Run("--bogus", noDisplay);
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("bogus"), std::string::npos) << wrong.err;
  EXPECT_FALSE(fs::exists(temp / "bin/UserData.txt")) << "no window was made";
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
