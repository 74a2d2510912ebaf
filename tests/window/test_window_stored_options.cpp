/*
 * Covers how the form loads its ten box values from UserData.txt, saves them on unload, and how
 * the Help command picks a file to show. OptionsFile builds the stored bytes, Form_Load puts them
 * into a FrmTallowmere through each box's click handling, Checks reads the boxes back, and
 * Form_Unload writes them again. Each test has its own TempFolder as the program folder, so the
 * file is absent unless the test writes it. The Help tests stand in for the desktop with two
 * lambdas: one says whether a compiled-help viewer is registered, the other records each path
 * shown and returns a failure text or none.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "support/box_log.h"
#include "support/temp_folder.h"
#include "window/form_lifecycle.h"
#include "window/help_command.h"
#include "window/stored_options.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

using Values = std::array<int, kCheckCount>;

using testing::TempFolder;
using testing::WriteFile;

// The options file as the original writes it: only the two bytes of each of
// the ten records, with nothing behind the last value.
std::string OptionsFile(const std::vector<int>& values, char filler = '\0') {
  // Each value is stored as a 16-bit two's-complement number, low byte first, so -1 becomes 0xFF
  // 0xFF and 2 becomes 0x02 0x00. Every record but the last is padded to kRecordLength, so ten
  // values give 9 * kRecordLength + 2 bytes.
  std::string bytes;
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(values[i]));
    bytes += static_cast<char>(bits & 0xFF);
    bytes += static_cast<char>(bits >> 8);
    if (i + 1 < values.size()) bytes.append(kRecordLength - 2, filler);
  }
  return bytes;
}

// Every box's value in index order, for comparison as one array.
Values Checks(const FrmTallowmere& w) {
  Values values{};
  for (int i = 0; i < kCheckCount; ++i) values[static_cast<std::size_t>(i)] = w.Check(i);
  return values;
}

class StoredOptionsTest : public ::testing::Test {
 protected:
  // The temp folder stands as the program's folder, where the options file is looked for.
  void Load() { Form_Load(w, folder.Path()); }
  std::string File() const { return folder / "UserData.txt"; }

  TempFolder folder;
  SilentFrontEnd view;
  // Declared after view, so view is already constructed when the form takes it.
  FrmTallowmere w{view};
};

TEST_F(StoredOptionsTest, NoFileGivesTheFirstStartValues) {
  Load();
  // The path is set even though no file exists yet.
  EXPECT_EQ(w.state.UserDataPath, File());
  EXPECT_EQ(Checks(w), (Values{0, 1, 1, 1, 1, 0, 1, 1, 0, 1}));
  EXPECT_EQ(w.state.RemoveUnusedChoice, 0);
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_FALSE(fs::exists(File())) << "loading never creates the file";
}

TEST_F(StoredOptionsTest, TheFolderMayEndInASeparator) {
  // A trailing separator must not produce a doubled one in the stored path.
  Form_Load(w, folder.Path() + "/");
  EXPECT_EQ(w.state.UserDataPath, File());
}

struct LoadCase {
  const char* name;
  std::vector<int> stored;
  Values loaded;
  // The value RemoveUnusedChoice is expected to hold after loading.
  std::int16_t removeUnusedChoice;
};

class LoadTest : public StoredOptionsTest, public ::testing::WithParamInterface<LoadCase> {};

// Loading sets each box as a click would, so the interlocks take part.
TEST_P(LoadTest, SetsEachBoxThroughItsClickHandling) {
  WriteFile(File(), OptionsFile(GetParam().stored));
  Load();
  EXPECT_EQ(Checks(w), GetParam().loaded);
  EXPECT_EQ(w.state.RemoveUnusedChoice, GetParam().removeUnusedChoice);
  EXPECT_TRUE(w.Errors().empty());
  // The boxes stay disabled and the enabling of 5 and 6 untouched.
  EXPECT_FALSE(w.state.ChecksActive);
  EXPECT_FALSE(w.CheckEnabled(kRemoveUnused));
}

// The lambda names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadTest,
    ::testing::Values(
        LoadCase{
            "EntireProject", {1, 0, 1, 0, 1, 1, 0, 0, 1, 0}, {1, 0, 1, 0, 1, 1, 0, 0, 1, 0}, 1},
        // Clearing the selected-module box sets the entire-project box.
        LoadCase{
            "BothRunBoxesClear", {0, 0, 1, 1, 1, 0, 1, 1, 0, 1}, {1, 0, 1, 1, 1, 0, 1, 1, 0, 1}, 0},
        // Remove-all-comments loaded last forces remove-unused on.
        LoadCase{"RemoveCommentsForcesRemoval",
                 {0, 1, 1, 1, 1, 0, 1, 1, 1, 1},
                 {0, 1, 1, 1, 1, 1, 0, 1, 1, 1},
                 1},
        LoadCase{"GrayedBoxWithoutInterlock",
                 {0, 1, 1, 1, 2, 0, 1, 2, 0, 2},
                 {0, 1, 1, 1, 2, 0, 1, 2, 0, 2},
                 0},
        // Clearing mark-as-comment sets remove-unused in turn.
        LoadCase{"AllClear", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredOptionsTest, AShortFileIsReadAsFarAsItGoes) {
  // Three whole values and one byte of the fourth.
  std::string bytes = OptionsFile({1, 0, 0, 0});
  bytes.pop_back();
  WriteFile(File(), bytes);
  Load();
  EXPECT_EQ(Checks(w), (Values{1, 0, 0, 1, 1, 0, 1, 1, 0, 0}));
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(StoredOptionsTest, AnEmptyFileChangesNothing) {
  // Identical to the first-start values except box 9, which is 0. The first-start 1 for that box
  // comes only when no file exists at all.
  WriteFile(File(), "");
  Load();
  EXPECT_EQ(Checks(w), (Values{0, 1, 1, 1, 1, 0, 1, 1, 0, 0}));
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(StoredOptionsTest, AValueNoBoxTakesStopsLoadingWithTheBox) {
  // Record 3 holds -1. Boxes 0 to 2 take 1, 0, 0, and every box from 3 on keeps its first-start
  // value.
  WriteFile(File(), OptionsFile({1, 0, 0, -1, 0, 1, 0, 0, 1, 0}));
  Load();
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "GetUserData");
  EXPECT_EQ(w.Errors()[0].number, 380);
  // The error is recorded under GetUserData but shown in no message.
  ASSERT_EQ(w.Messages().size(), 0u);
  // Boxes before the bad record keep their new values, the rest their old.
  EXPECT_EQ(Checks(w), (Values{1, 0, 0, 1, 1, 0, 1, 1, 0, 0}));
}

TEST_F(StoredOptionsTest, AGrayedRunBoxFailsInTheClickHandlingAndLoadingGoesOn) {
  // The recorder replaces the silent view, so the box the click handling raises can be read.
  testing::BoxLog recorder;
  w.SetView(recorder);
  WriteFile(File(), OptionsFile({2, 1, 1, 1, 1, 0, 1, 1, 0, 1}));
  Load();
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(
      recorder.boxes[0],
      (testing::Shown{
          "Error 380 (Invalid property value) in procedure\r\n(Check_Click) of (frmTallowmere).",
          MessageIcon::kCritical, "Tallowmere"}));
  // Box 0 keeps the 2 despite the error, and every later record loads normally.
  EXPECT_EQ(Checks(w), (Values{2, 1, 1, 1, 1, 0, 1, 1, 0, 1}));
}

TEST_F(StoredOptionsTest, SavingWritesTenWholeRecordsThatLoadBack) {
  Load();
  // Setting the entire-project box clears the selected-module box through the interlock, so that
  // saved state differs from the first-start values.
  w.SetCheck(kEntireProject, 1);
  w.SetCheck(kRemoveComments, 1);
  w.SetCheck(kErrorHandlers, 2);
  const Values saved = Checks(w);
  Form_Unload(w);
  EXPECT_TRUE(w.Errors().empty());
  const std::string bytes = testing::ReadFile(File());
  // Ten whole records of 128 bytes each: 9 * 128 + 2 bytes from OptionsFile plus 126 zeros after
  // the last value.
  ASSERT_EQ(bytes.size(), 1280u);
  EXPECT_EQ(bytes, [&] {
    std::vector<int> values(saved.begin(), saved.end());
    std::string expected = OptionsFile(values);
    expected.append(kRecordLength - 2, '\0');
    return expected;
  }());

  SilentFrontEnd again;
  FrmTallowmere next(again);
  Form_Load(next, folder.Path());
  EXPECT_EQ(Checks(next), saved);
  // The stored remove-comments box (1) forces remove-unused on when loaded, which is why the
  // choice reads 1 again.
  EXPECT_EQ(next.state.RemoveUnusedChoice, 1);
}

TEST_F(StoredOptionsTest, SavingKeepsWhatLiesBehindEachValue) {
  // The 'x' filler and the "tail" stand for bytes behind each value that saving must not touch.
  std::string original = OptionsFile({0, 1, 1, 1, 1, 0, 1, 1, 0, 1}, 'x') + "tail";
  WriteFile(File(), original);
  Load();
  w.SetCheck(kEntireProject, 1);
  Form_Unload(w);
  // Whole records: the file grows to ten of them, zero-filled.
  std::string expected = original;
  // The file grows to exactly 1280 bytes, zero-filled. Only byte 0 (entire project, now 1) and
  // byte kRecordLength (selected module, cleared by the interlock) change. Their high bytes were
  // already 0.
  expected.resize(kCheckCount * kRecordLength, '\0');
  expected[0] = 1;
  expected[kRecordLength] = 0;
  EXPECT_EQ(testing::ReadFile(File()), expected);
}

TEST_F(StoredOptionsTest, AFileThatCannotBeWrittenShowsTheBox) {
  struct Case {
    const char* name;
    std::string path;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"a folder in the way", File(),
       "Error 75 (Path/File access error) in procedure\r\n(SaveUserData) of (frmTallowmere)."},
      {"a missing folder", folder / "gone/UserData.txt",
       "Error 76 (Path not found) in procedure\r\n(SaveUserData) of (frmTallowmere)."},
  };
  // Made once before the loop. The first case finds a folder where the file should be; the second
  // points at a folder that does not exist.
  fs::create_directory(File());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::BoxLog recorder;
    FrmTallowmere model(recorder);
    // The path is set directly, without Form_Load, so each case fails on exactly its own path.
    model.state.UserDataPath = c.path;
    model.SetPointer(MousePointer::kHourglass);
    Form_Unload(model);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, c.text);
    ASSERT_EQ(model.Errors().size(), 1u);
    EXPECT_EQ(model.Errors()[0].procedure, "SaveUserData");
    // The pointer is reset even after the failed save, so unloading continues past the error.
    EXPECT_EQ(model.Pointer(), MousePointer::kDefault) << "unloading goes on";
  }
}

// --- a program installed where the user cannot write ---------------------------

// The program's folder stands for one that takes no writes by not being
// there: a test that runs as root may write anywhere else.
TEST_F(StoredOptionsTest, WithoutWritesBesideTheProgramTheUsersFolderKeepsTheSameBytes) {
  const std::string config = folder / "config";
  const std::string installed = folder / "installed/bin";
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const std::string stored = config + "/tallowmere/UserData.txt";
  // The first start finds no file and shows the first-start values. The second start reads the
  // file the first one saved in the user's folder, so boxes 0 and 1 come back as 1 and 0.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "first start" : "second start");
    SilentFrontEnd quiet;
    FrmTallowmere model(quiet);
    Form_Load(model, installed);
    EXPECT_EQ(Checks(model), start == 0 ? (Values{0, 1, 1, 1, 1, 0, 1, 1, 0, 1})
                                        : (Values{1, 0, 1, 1, 1, 0, 1, 1, 0, 1}));
    model.SetCheck(kEntireProject, 1);
    Form_Unload(model);
    EXPECT_TRUE(model.Errors().empty());
  }
  std::string expected = OptionsFile({1, 0, 1, 1, 1, 0, 1, 1, 0, 1});
  expected.append(kRecordLength - 2, '\0');
  EXPECT_EQ(testing::ReadFile(stored), expected);
  // The installed folder is never created: saving went to the user's config folder instead.
  EXPECT_FALSE(fs::exists(folder / "installed"));
  ::unsetenv("XDG_CONFIG_HOME");
}

// --- the Help command ---------------------------------------------------------

class HelpTest : public StoredOptionsTest {
 protected:
  // The first lambda answers whether a compiled-help viewer is registered. The second records each
  // path and returns viewerFailure, where none means the viewer showed the file.
  void Help(const std::string& programFolder) {
    mnuHelpContents_Click(w, programFolder,
                          {[this] { return chmViewer; },
                           [this](const std::string& path) {
                             viewed.push_back(path);
                             return viewerFailure;
                           }});
  }
  void Help() { Help(folder.Path()); }
  std::vector<std::string> viewed;
  std::optional<std::string> viewerFailure;
  bool chmViewer = true;
};

TEST_F(HelpTest, AMissingOrEmptyFileIsReportedUnderTheCurrentCaption) {
  // 85 of 200 puts "42 %" in the caption, and every message below must carry that caption as its
  // title.
  w.SetProgressBar(200, 85);  // the caption during a run
  Help();
  // An empty compiled file counts as missing, even with an index page present, as does a folder
  // bearing the file's name.
  WriteFile(folder / "Tallowmere.chm", "");
  fs::create_directories(folder / "help");
  WriteFile(folder / "help/index.html", "");
  Help();
  fs::remove(folder / "Tallowmere.chm");
  fs::create_directory(folder / "Tallowmere.chm");
  Help();
  EXPECT_TRUE(viewed.empty());
  ASSERT_EQ(w.Messages().size(), 3u);
  for (const auto& message : w.Messages()) {
    EXPECT_EQ(message.text, "Help file missing or corrupted!");
    EXPECT_EQ(message.icon, MessageIcon::kInformation);
    EXPECT_EQ(message.title, "Tallowmere - 42 %");
  }
  EXPECT_TRUE(w.Errors().empty());
}

struct HelpCase {
  const char* name;
  const char* where;  // the files' folder, below the test's folder
  bool chm, pages, chmViewer;
  const char* shown;  // below the test's folder
};

class HelpChoice : public HelpTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpChoice, CompiledHelpWhereAViewerIsRegisteredThePagesOtherwise) {
  const HelpCase& c = GetParam();
  const std::string where = folder / c.where;
  // The program folder is always bin. The installed cases put the files in share/tallowmere beside
  // it, reached as bin/../share/tallowmere.
  fs::create_directories(folder / "bin");
  fs::create_directories(where + "/help");
  if (c.chm) WriteFile(where + "/Tallowmere.chm", "ITSF");
  if (c.pages) WriteFile(where + "/help/index.html", "<html>");
  chmViewer = c.chmViewer;
  Help(folder / "bin");
  EXPECT_EQ(viewed, std::vector<std::string>{folder / c.shown});
  // No message when a file is found and the viewer reports no failure.
  EXPECT_TRUE(w.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpChoice,
    ::testing::Values(
        HelpCase{"ViewerRegistered", "bin", true, true, true, "bin/Tallowmere.chm"},
        HelpCase{"NoViewer", "bin", true, true, false, "bin/help/index.html"},
        HelpCase{"OnlyPages", "bin", false, true, true, "bin/help/index.html"},
        // The desktop's own word on a file it cannot show says more.
        HelpCase{"OnlyCompiledHelpAndNoViewer", "bin", true, false, false, "bin/Tallowmere.chm"},
        HelpCase{"InstalledViewerRegistered", "share/tallowmere", true, true, true,
                 "bin/../share/tallowmere/Tallowmere.chm"},
        HelpCase{"InstalledNoViewer", "share/tallowmere", true, true, false,
                 "bin/../share/tallowmere/help/index.html"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpTest, AHelpFileGoesToTheViewerAndAFailureShowsPlainly) {
  WriteFile(folder / "Tallowmere.chm", "ITSF");
  Help();
  EXPECT_TRUE(w.Messages().empty());
  // The viewer's own failure text is shown as given, with no icon and the plain title.
  viewerFailure = "No viewer for this file.";
  Help();
  ASSERT_EQ(viewed.size(), 2u);
  EXPECT_EQ(viewed[0], folder / "Tallowmere.chm");
  ASSERT_EQ(w.Messages().size(), 1u);
  EXPECT_EQ(w.Messages()[0].text, "No viewer for this file.");
  EXPECT_EQ(w.Messages()[0].icon, MessageIcon::kNone);
  EXPECT_EQ(w.Messages()[0].title, "Tallowmere");
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
}  // namespace tallowmere
