// Working folders that an attacker or an accident has redirected, locked or
// filled with things that are no files: each shows the box or message the
// user sees, word for word, and leaves every file outside the working folder
// as it was (content, size and time), with nothing written anywhere else.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bad_input_helpers.h"
#include "support/links.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;
using namespace testing_bad_input;

class BadFolder : public SpoiltProject {
 protected:
  // Every entry of the test's folder (the project, its sibling folders)
  // but the working folder itself.
  std::map<std::string, std::string> Outside() const {
    return testing::Fingerprints(temp.Path(), Working().substr(0, Working().size() - 1));
  }
};

// A working folder that is a link (a junction on Windows), to the project
// folder itself or to a folder elsewhere: followed, a run with --remove
// rewrote the user's own modules. It is refused with error 75 before
// anything is written.
TEST_F(BadFolder, AWorkingFolderThatIsALinkIsRefused) {
  struct Case {
    const char* name;
    const char* target;
  };
  for (const Case& link :
       {Case{"to the project folder", "."}, Case{"to a folder elsewhere", "../Elsewhere"}}) {
    SCOPED_TRACE(link.name);
    fs::create_directories(temp / "Elsewhere");
    Project();
    fs::remove(Working());
    if (!testing::MakeFolderLink(link.target, Folder("Clean_Billing"))) {
      GTEST_SKIP() << "this system makes no links to folders";
    }
    const auto before = testing::Fingerprints(temp.Path());
    view.boxes.clear();
    OpenProject(w, Folder("Billing.vbp"));
    EXPECT_EQ(view.boxes,
              std::vector<Shown>{ErrorBox(75, "Path/File access error", "ComOpenVBP_Click",
                                          "Folder: " + Folder("Clean_Billing"))});
    EXPECT_FALSE(w.RunButtonEnabled());
    EXPECT_EQ(testing::Fingerprints(temp.Path()), before);
    fs::remove(Folder("Clean_Billing"));
  }
}

// A front end that, when the run has cleaned its first module, tries to
// swap the working folder for a link to the project folder, as an attacker
// with write access to the project folder could.
class SwapFolderMidRun : public BoxLog {
 public:
  void ModelChanged(Change what) override {
    if (what != Change::kStatus || tried || model == nullptr) return;
    if (model->StatusText() != "All done.") return;
    tried = true;
    std::error_code refused;
    fs::rename(working, working + ".moved", refused);
    moved = !refused;
    if (moved) testing::MakeFolderLink(".", working);
  }
  const FrmTallowmere* model = nullptr;
  std::string working;
  bool tried = false;
  bool moved = false;
};

// Every write goes through the folder opened once: on POSIX the rest of the
// run lands in the folder that was swapped away; Windows refuses to move a
// folder held open. Either way not one of the user's files changes.
TEST_F(BadFolder, AFolderSwappedForALinkDuringARunCannotRedirectAWrite) {
  WriteFile(Folder("modBilling.bas"), Crlf("Attribute VB_Name = \"modBilling\"\n"
                                           "Private Sub Spare()\nEnd Sub\n"));
  const std::string project = Project("Module=modBilling; modBilling.bas\n");
  SwapFolderMidRun swapper;
  FrmTallowmere model(swapper);
  model.ApplyFirstStartDefaults();
  model.SetCheck(kEntireProject, 1);
  OpenProject(model, project);
  const auto before = UserFiles();
  swapper.model = &model;
  swapper.working = Working().substr(0, Working().size() - 1);
  ComDetectUnusedDeclarations_Click(model);
  ASSERT_TRUE(swapper.tried);
#ifdef _WIN32
  EXPECT_FALSE(swapper.moved);
#else
  EXPECT_TRUE(swapper.moved);
#endif
  EXPECT_TRUE(swapper.boxes.empty()) << swapper.boxes.front().text;
  EXPECT_EQ(UserFiles(), before);
  const std::string landed = swapper.working + (swapper.moved ? ".moved" : "");
  EXPECT_EQ(ReadFile(landed + "/modTax.bas"),
            ReferenceText({{"modBilling.bas", ReadFile(Folder("modBilling.bas"))},
                           {"modTax.bas", kTaxModule}},
                          "modTax.bas"));
}

// Another run holds the working folder: the opening waits for it a moment,
// then stops with a message and touches nothing, so two runs never mix
// their texts in one working copy.
TEST_F(BadFolder, AFolderAnotherRunHoldsStopsTheOpeningUntouched) {
  const std::string project = Project();
  OpenProject(w, project);
  ASSERT_TRUE(w.RunButtonEnabled());
  const auto before = testing::Fingerprints(temp.Path());
  BoxLog secondView;
  FrmTallowmere second(secondView);
  second.folderLockWait = std::chrono::milliseconds(100);
  OpenProject(second, project);
  const Shown busy{"The working folder " + Working().substr(0, Working().size() - 1) +
                       " is in use by another run of Tallowmere; nothing was changed. Try "
                       "again when that run is over.",
                   MessageIcon::kCritical, "Tallowmere"};
  EXPECT_EQ(secondView.boxes, std::vector<Shown>{busy});
  EXPECT_FALSE(second.RunButtonEnabled());
  EXPECT_EQ(testing::Fingerprints(temp.Path()), before);
  // Opening another project lets the folder go.
  w.files.Clear();
  secondView.boxes.clear();
  OpenProject(second, project);
  EXPECT_TRUE(secondView.boxes.empty());
  EXPECT_TRUE(second.RunButtonEnabled());
}

// Temporary files that a killed run left go with the next opening, which
// holds the folder's lock; what a link among them points to stays.
TEST_F(BadFolder, LeftoversOfAKilledRunGoWithTheNextOpening) {
  const std::string project = Project();
  OpenProject(w, project);
  w.files.Clear();
  WriteFile(Working(".tallowmere-4242-7.tmp"), "half a module");
  testing::MakeLink(Folder("modTax.bas"), Working(".tallowmere-4242-8.tmp"));
  const auto before = UserFiles();
  OpenProject(w, project);
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_FALSE(testing::Exists(Working(".tallowmere-4242-7.tmp")));
  EXPECT_FALSE(testing::Exists(Working(".tallowmere-4242-8.tmp")));
  EXPECT_EQ(UserFiles(), before);
}

#ifndef _WIN32
// Named pipes where a file belongs: in the user's folder, the module is
// missing as far as the opening can tell; in the working folder, the copy
// takes the pipe's place, and a pipe put there after the opening is refused
// by every stage (and by the Public analysis of the other module, which
// reads it) before it is opened: an open would wait for a writer forever.
TEST_F(BadFolder, NamedPipesAreRefusedAndNeverBlock) {
  WriteFile(Folder("Late.bas"), Crlf("Attribute VB_Name = \"Late\"\n"));
  const std::string project =
      Project("Module=Pipe; Pipe.bas\nModule=Gone; Gone.bas\nModule=Late; Late.bas\n");
  ASSERT_EQ(::mkfifo(Folder("Pipe.bas").c_str(), 0644), 0);
  fs::create_directories(Working());
  ASSERT_EQ(::mkfifo(Working("modTax.bas").c_str(), 0644), 0);
  const auto before = UserFiles();
  // The Public analysis of modTax.bas reads the others: it must meet the pipe.
  w.ignoreMissing = true;
  OpenProject(w, project);
  // Missing modules are passed over; one that was copied is read by each stage.
  ASSERT_EQ(::mkfifo(Working("Gone.bas").c_str(), 0644), 0);
  fs::remove(Working("Late.bas"));
  ASSERT_EQ(::mkfifo(Working("Late.bas").c_str(), 0644), 0);
  ComDetectUnusedDeclarations_Click(w);
  std::vector<Shown> expected{Information("File not found: Gone.bas"),
                              Information("File not found: Pipe.bas")};
  for (const auto& stage : {"FirstCleaning", "SearchDim", "SearchPrivate", "SearchPublic",
                            "FormatCode", "WriteErrorHandlers"}) {
    expected.push_back(
        ErrorBox(75, "Path/File access error", stage, "File: " + Working("Late.bas")));
  }
  expected.push_back(
      ErrorBox(75, "Path/File access error", "SearchPublic", "File: " + Working("Late.bas")));
  expected.push_back(
      ErrorBox(75, "Path/File access error", "FitLongLines", "File: " + Working("Late.bas")));
  EXPECT_EQ(view.boxes, expected);
  EXPECT_EQ(ReadFile(Working("modTax.bas")),
            ReferenceText({{"modTax.bas", kTaxModule}}, "modTax.bas", false));
  EXPECT_EQ(UserFiles(), before);
}
#endif

}  // namespace
}  // namespace tallowmere
