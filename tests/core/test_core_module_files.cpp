// The module read loop, WriteCode, and the files of the working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/files/path_style.h"
#include "core/form/frm_tallowmere.h"
#include "core/steps/module_text.h"
#include "core/steps/write_code.h"
#include "core/project/line_source.h"
#include "support/links.h"
#include "support/temp_folder.h"
#include "support/form_run.h"
#include "core/steps/step_events.h"

namespace tallowmere {
namespace {

using testing::ReadFile;
using testing::WriteFile;

struct LinesCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
  long long done;
};

void PrintTo(const LinesCase& linesCase, std::ostream* out) { *out << linesCase.name; }

class ReadLoopLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ReadLoopLines, SplitAndCount) {
  LineSource source(GetParam().text);
  std::vector<std::string> lines;
  while (!source.AtEnd()) lines.emplace_back(source.ReadLine());
  EXPECT_EQ(lines, GetParam().lines);
  EXPECT_EQ(source.Done(), GetParam().done);
  EXPECT_EQ(source.Total(), static_cast<long long>(GetParam().text.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadLoopLines,
    ::testing::Values(
        LinesCase{"CrLf", "Option Explicit\r\nDim a\r\n", {"Option Explicit", "Dim a"}, 24},
        LinesCase{"LoneLineFeed", "a\nb\r\nc\n", {"a", "b", "c"}, 9},
        // A last line without terminator is still read; Done passes Total.
        LinesCase{"NoFinalTerminator", "a\r\nlast", {"a", "last"}, 9},
        // A lone CR ends a line, as in the VB6 editor, also among CR LFs.
        LinesCase{"LoneCarriageReturn", "x = 1\ry = 2\r\n", {"x = 1", "y = 2"}, 14},
        LinesCase{"CarriageReturnBeforeCrLf", "a\r\r\n", {"a", ""}, 5},
        LinesCase{"CarriageReturnsOnly", "a\rb\r", {"a", "b"}, 6},
        LinesCase{"LineFeedCarriageReturn", "a\n\rb", {"a", "", "b"}, 8},
        LinesCase{"EmptyLines", "\r\n\n\r\n", {"", "", ""}, 6}, LinesCase{"Empty", "", {}, 0},
        // Bytes pass through: Windows-1252 text and a NUL.
        LinesCase{"SingleByteText",
                  "' Pre\xE7o \x80\r\ns = \"\xFF\"\r\n",
                  {"' Pre\xE7o \x80", "s = \"\xFF\""},
                  20},
        LinesCase{"NulByte", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines as the VB6 editor splits them, one byte at a time.
std::vector<std::string> SplitByteByByte(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(std::exchange(line, {}));
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The read loop passes over whole words of a line at once: a break at any
// place in a word, a CR LF across two words, tabs and other low bytes beside
// them, and bytes above 127 must all split as the byte-by-byte reading does.
TEST(ReadLoopWords, SplitsAsByteByByteReadingAtEveryPlace) {
  const std::string alphabet = std::string("ab\t\r\n\x0D\x0E\x01\xE9\x8D\xFF", 11) + '\0';
  std::uint32_t seed = 12345;
  for (int round = 0; round < 3000; ++round) {
    seed = seed * 1103515245u + 12345u;
    std::string text(seed % 41, 'x');
    for (char& c : text) {
      seed = seed * 1103515245u + 12345u;
      // Mostly letters, as in code, so that whole words pass unlooked-at.
      c = (seed >> 16) % 4 != 0 ? 'x' : alphabet[(seed >> 8) % alphabet.size()];
    }
    LineSource source(text);
    std::vector<std::string> lines;
    while (!source.AtEnd()) lines.emplace_back(source.ReadLine());
    ASSERT_EQ(lines, SplitByteByByte(text)) << ::testing::PrintToString(text);
  }
}

class WorkingFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    w.project.ProjectFolder = temp.Path() + "/";
    w.project.ProjectFolderName = "Proj";
    w.project.CleanFolderName = "Clean_Proj";
    std::filesystem::create_directory(w.WorkingFolder());
  }
  testing::TempFolder temp;
  SilentFrontEnd view;
  FrmTallowmere w{view};
};

TEST_F(WorkingFolder, WorkingPathIsTheFolderAndTheRowsName) {
  EXPECT_EQ(w.WorkingFolder(), temp.Path() + "/Clean_Proj");
  EXPECT_EQ(w.WorkingPath("Module1.bas"),
            temp.Path() + "/Clean_Proj" + Separator() + "Module1.bas");
}

// A stage tells the progress after each line it reads; the form shows it
// by the bytes read.
TEST_F(WorkingFolder, AStagesProgressMovesByTheBytesRead) {
  WriteFile(w.WorkingPath("M.bas"), "Dim a\r\nDim b\r\nEnd\r\n");  // 19 bytes
  w.SetProgressBar(10, 7);
  testing::FormRun run(w);
  ModuleText module(run, "M.bas");
  EXPECT_EQ(w.Caption(), "Tallowmere");  // reset before reading
  StepEvents events(run);
  LineSource lines(module.Text());
  std::vector<int> values;
  while (!lines.AtEnd()) {
    lines.ReadLine();
    events.Progress(lines.Total(), lines.Done());
    values.push_back(w.ProgressValue());
  }
  EXPECT_EQ(values, (std::vector<int>{37, 74, 100}));
  EXPECT_EQ(w.Caption(), "Tallowmere - 100 %");
}

TEST_F(WorkingFolder, EmptyModuleNeverMovesTheProgress) {
  WriteFile(w.WorkingPath("Empty.bas"), "");
  ModuleText module(testing::FormRun(w), "Empty.bas");
  EXPECT_TRUE(module.Text().empty());
  EXPECT_EQ(w.Caption(), "Tallowmere");
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(WorkingFolder, MissingFileFailsBeforeAnythingIsReadOrReset) {
  w.SetProgressBar(10, 7);
  for (const auto& [path, number] : std::vector<std::pair<std::string, int>>{
           {"Missing.bas", 53}, {"NoFolder/Missing.bas", 76}}) {
    try {
      ModuleText module(testing::FormRun(w), path);
      ADD_FAILURE() << path;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Number(), number) << path;
    }
  }
  EXPECT_EQ(w.Caption(), "Tallowmere - 70 %");
}

TEST_F(WorkingFolder, WriteCodeReplacesTheWholeContentByteForByte) {
  WriteFile(w.WorkingPath("M.bas"), std::string(5000, 'x'));
  w.SetProgressBar(10, 7);
  const std::string text = "Option Explicit\r\n' \x80\xE7\rno terminator";
  EXPECT_TRUE(WriteCode(testing::FormRun(w), "M.bas", text));
  EXPECT_EQ(ReadFile(w.WorkingPath("M.bas")), text);
  EXPECT_EQ(w.Caption(), "Tallowmere");
  EXPECT_EQ(w.ProgressValue(), 0);

  EXPECT_TRUE(WriteCode(testing::FormRun(w), "M.bas", ""));
  EXPECT_EQ(ReadFile(w.WorkingPath("M.bas")), "");
  EXPECT_TRUE(WriteCode(testing::FormRun(w), "New.bas", "Sub A()\r\n"));
  EXPECT_EQ(ReadFile(w.WorkingPath("New.bas")), "Sub A()\r\n");
  // Only the modules are left: no temporary file stays behind.
  EXPECT_EQ(testing::FolderFiles(w.WorkingFolder()).size(), 2u);
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(WorkingFolder, WriteCodeIntoAMissingFolderShowsItsBoxAndKeepsTheProgress) {
  w.project.CleanFolderName = "Clean_Gone";
  w.SetProgressBar(10, 7);
  EXPECT_FALSE(WriteCode(testing::FormRun(w), "M.bas", "text"));
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "WriteCode");
  EXPECT_EQ(w.Errors()[0].number, 76);
  EXPECT_EQ(w.Errors()[0].description, "Path not found");
  EXPECT_EQ(w.Caption(), "Tallowmere - 70 %");
}

TEST_F(WorkingFolder, WriteCodeOverAFolderFails) {
  std::filesystem::create_directory(w.WorkingPath("Dir.bas"));
  EXPECT_FALSE(WriteCode(testing::FormRun(w), "Dir.bas", "text"));
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].number, 75);
  EXPECT_EQ(w.Errors()[0].description, "Path/File access error");
}

// A link in the working folder is replaced, never written through: the file
// it points to may be the user's own.
TEST_F(WorkingFolder, WritingReplacesALinkInsteadOfItsTarget) {
  const std::string own = temp / "Own.bas";
  WriteFile(own, "the user's own text\r\n");
  if (!testing::MakeLink(own, w.WorkingPath("Own.bas"))) GTEST_SKIP() << "no links here";
  EXPECT_TRUE(WriteCode(testing::FormRun(w), "Own.bas", "cleaned\r\n"));
  EXPECT_EQ(ReadFile(own), "the user's own text\r\n");
  EXPECT_EQ(ReadFile(w.WorkingPath("Own.bas")), "cleaned\r\n");
}

// Something may stand under a temporary name, left by an interrupted write
// of an earlier process with the same number or put there on purpose: the
// write never goes through it.
TEST_F(WorkingFolder, ALeftoverUnderATemporaryNameIsNotWrittenThrough) {
  const std::string own = temp / "Own.bas";
  WriteFile(own, "the user's own text\r\n");
  const std::string prefix = w.WorkingPath(".tallowmere-" + std::to_string(::getpid()));
  for (int count = 1; count <= 3000; ++count) {
    if (!testing::MakeLink(own, prefix + "-" + std::to_string(count) + ".tmp")) {
      GTEST_SKIP() << "no links here";
    }
  }
  EXPECT_TRUE(WriteCode(testing::FormRun(w), "M.bas", "cleaned\r\n"));
  EXPECT_EQ(ReadFile(own), "the user's own text\r\n");
  EXPECT_EQ(ReadFile(w.WorkingPath("M.bas")), "cleaned\r\n");
}

// Between runs the user may edit the working copy; each run reads it anew.
TEST_F(WorkingFolder, EachRunSeesEditsMadeOnDiskBetweenRuns) {
  WriteFile(w.WorkingPath("M.bas"), "first\r\n");
  w.files.BeginRun();
  EXPECT_EQ(*w.files.Read(w.WorkingPath("M.bas")), "first\r\n");
  WriteCode(testing::FormRun(w), "M.bas", "written\r\n");
  EXPECT_EQ(*w.files.Read(w.WorkingPath("M.bas")), "written\r\n");
  WriteFile(w.WorkingPath("M.bas"), "edited by hand, longer\r\n");
  w.files.BeginRun();
  EXPECT_EQ(*w.files.Read(w.WorkingPath("M.bas")), "edited by hand, longer\r\n");
  EXPECT_EQ(w.files.Size(w.WorkingPath("M.bas")), 24);
}

TEST_F(WorkingFolder, VersionChangesOnlyWhenTheContentIsWritten) {
  WriteFile(w.WorkingPath("M.bas"), "a\r\n");
  const auto first = w.files.Version(w.WorkingPath("M.bas"));
  EXPECT_EQ(w.files.Version(w.WorkingPath("M.bas")), first);
  WriteWorkingFile(w.project, "M.bas", "b\r\n");
  EXPECT_NE(w.files.Version(w.WorkingPath("M.bas")), first);
}

}  // namespace
}  // namespace tallowmere
