// What both findings windows show of a finding: the count beside the
// filter, and the place and lines around a finding, in the working copy or,
// for a removed row, in the user's own file.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/form/frm_tallowmere.h"
#include "core/run/finding_context.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::WriteFile;

TEST(FindingsCount, SaysHowManyRowsTheFilterLeaves) {
  const struct {
    int shown, all;
    const char* text;
  } cases[] = {{0, 0, "0 findings"},
               {1, 1, "1 finding"},
               {12, 12, "12 findings"},
               {3, 12, "3 of 12 findings"},
               {0, 1, "0 of 1 finding"}};
  for (const auto& c : cases) EXPECT_EQ(FindingsCount(c.shown, c.all), c.text);
}

TEST(RowFate, TellsWhatBecameOfTheRow) {
  EXPECT_EQ(RowFate({"M.bas", 1, "x", "Dim", "unused", false}), "marked");
  EXPECT_EQ(RowFate({"M.bas", 1, "x", "Dim", "unused", true}), "removed");
  EXPECT_EQ(RowFate({"M.bas", 1, "x", "Public", "made private", false}), "changed");
  EXPECT_EQ(RowFate({"M.bas", 1, "Log", "Sub", "no handler", false}), "unchanged");
}

class Context : public ::testing::Test {
 protected:
  void SetUp() override {
    w.project.ProjectFolder = temp.Path() + "/";
    w.project.ProjectFolderName = "Proj";
    w.project.CleanFolderName = "Clean_Proj";
    std::filesystem::create_directories(w.WorkingFolder());
    std::filesystem::create_directories(temp / "Shared");
    w.SetModulePath("Tools.bas", "Shared\\Tools.bas");
  }
  // Lines "L1" to "Ln", CR LF ended.
  static std::string Numbered(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
      text += 'L';
      text += std::to_string(i);
      text += "\r\n";
    }
    return text;
  }
  testing::TempFolder temp;
  SilentFrontEnd view;
  FrmTallowmere w{view};
};

TEST_F(Context, AKeptRowIsShownInTheWorkingCopyWithFiveLinesEachSide) {
  WriteFile(w.WorkingPath("Tools.bas"), Numbered(20));
  const FindingContext context = ContextOf(w, "Tools.bas", 3, 10);
  EXPECT_EQ(context.place, w.WorkingPath("Tools.bas") + ", line 10");
  ASSERT_TRUE(context.readable);
  EXPECT_EQ(context.lines,
            "      5  L5\n      6  L6\n      7  L7\n      8  L8\n      9  L9\n>    10  L10\n"
            "     11  L11\n     12  L12\n     13  L13\n     14  L14\n     15  L15\n");
  EXPECT_EQ(context.markedLine, 5);
}

TEST_F(Context, ARemovedRowIsShownInTheUsersFileFoundInAnyCase) {
  // The project names the file in other letters than the disk holds it.
  WriteFile(temp / "Shared/TOOLS.BAS", "Dim a\r\n' Pre\xE7o\r\nDim b\r\n");
  const FindingContext context = ContextOf(w, "Tools.bas", 2, 0);
  ASSERT_TRUE(context.readable);
  // Windows finds the file by the project's spelling, Linux by the disk's.
  std::string place = context.place;
  for (char& c : place) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(place.find("tools.bas, line 2 (removed from the working copy)"), std::string::npos)
      << context.place;
  // Near the file's start fewer lines stand before it; Windows-1252 is shown
  // as UTF-8.
  EXPECT_EQ(context.lines, "      1  Dim a\n>     2  ' Pre\xC3\xA7o\n      3  Dim b\n");
  EXPECT_EQ(context.markedLine, 1);
}

TEST_F(Context, AFileThatCannotBeReadIsSaidSo) {
  const FindingContext context = ContextOf(w, "Tools.bas", 2, 4);
  EXPECT_FALSE(context.readable);
  EXPECT_EQ(context.lines, "The file cannot be read.");
}

#ifndef _WIN32
// A pipe where the user's file was is refused, not waited on: the window
// would hang until something wrote to it.
TEST_F(Context, APipeForTheUsersFileIsNotWaitedOn) {
  ASSERT_EQ(::mkfifo((temp / "Shared/Tools.bas").c_str(), 0600), 0);
  const FindingContext context = ContextOf(w, "Tools.bas", 2, 0);
  EXPECT_FALSE(context.readable);
  EXPECT_EQ(context.lines, "The file cannot be read.");
}
#endif

}  // namespace
}  // namespace tallowmere
