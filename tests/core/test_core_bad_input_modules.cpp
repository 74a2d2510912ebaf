// Modules the stages should not choke on: missing, empty, binary, with old
// Mac line ends, a 5 MB line, more lines than a table holds, or a working
// file that cannot be written. Each shows the boxes the user sees, word for
// word, and proves that no text was lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bad_input_helpers.h"

namespace tallowmere {
namespace {

using namespace testing_bad_input;

const std::vector<std::string> kAllStages = {"FirstCleaning", "SearchDim",  "SearchPrivate",
                                             "SearchPublic",  "FormatCode", "WriteErrorHandlers"};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class BadModule : public SpoiltProject {};

// The opening says the file is missing; the run then shows one box per
// stage for it, and the Public analysis of the other module, which reads
// it, stops before writing, so that module keeps what the Private analysis
// wrote. No file is made for the missing module.
TEST_F(BadModule, MissingShowsOneBoxPerStageAndIsNeverCreated) {
  const std::string project = Project("Module=Gone; Gone.bas\n");
  const auto before = UserFiles();
  OpenAndRun(project);
  std::vector<Shown> expected{Information("File not found: Gone.bas")};
  for (const auto& stage : kAllStages) expected.push_back(ErrorBox(53, "File not found", stage));
  expected.push_back(ErrorBox(53, "File not found", "SearchPublic"));
  EXPECT_EQ(view.boxes, expected);
  EXPECT_EQ(w.StatusText(), "All done.");
  EXPECT_FALSE(testing::Exists(Working("Gone.bas")));
  EXPECT_EQ(ReadFile(Working("modTax.bas")),
            ReferenceText({{"modTax.bas", kTaxModule}}, "modTax.bas", false));
  EXPECT_EQ(UserFiles(), before);
}

TEST_F(BadModule, EmptyStaysEmpty) {
  WriteFile(Folder("Empty.bas"), "");
  OpenAndRun(Project("Module=Empty; Empty.bas\n"));
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_EQ(ReadFile(Working("Empty.bas")), "");
  EXPECT_EQ(ReadFile(Working("modTax.bas")),
            ReferenceText({{"modTax.bas", kTaxModule}}, "modTax.bas"));
}

// NUL bytes in a string literal travel through every stage unchanged.
TEST_F(BadModule, NulBytesPassThroughEveryStage) {
  const std::string literal("    raw = \"A\0B\0\" & Chr$(0)", 27);
  WriteFile(Folder("modRaw.bas"), Crlf("Attribute VB_Name = \"modRaw\"\nOption Explicit\n"
                                       "Public Sub Dump()\n") +
                                      literal + Crlf("\n    Debug.Print raw\nEnd Sub\n"));
  OpenAndRun(Project("Module=Raw; modRaw.bas\n"));
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_TRUE(Contains(ReadFile(Working("modRaw.bas")), literal));
}

// Bytes that are no VB code at all (a data file listed as a module): the
// stages treat them as text, without a box and without touching the user's
// file.
TEST_F(BadModule, BinaryBytesRunWithoutABox) {
  std::mt19937 random(3);
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(random() % 256);
  WriteFile(Folder("Data.bas"), bytes);
  const std::string project = Project("Module=Data; Data.bas\n");
  const auto before = UserFiles();
  OpenAndRun(project);
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_EQ(w.StatusText(), "All done.");
  EXPECT_EQ(UserFiles(), before);
}

// Old Mac line ends (CR only, no LF anywhere): each CR ends a line, so the
// module is cleaned exactly as its CR LF twin. Read as one line, its local
// Dim became Private and the procedures were lost in the module level.
TEST_F(BadModule, CarriageReturnsOnlyAreCleanedAsCrLf) {
  std::string crOnly = kTaxModule;
  std::erase(crOnly, '\n');
  WriteFile(Folder("modTax.bas"), crOnly);
  OpenAndRun(Project());
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_EQ(ReadFile(Working("modTax.bas")),
            ReferenceText({{"modTax.bas", kTaxModule}}, "modTax.bas"));
}

// A 5 MB line (a resource kept in a string constant) is too long to be cut
// for the IDE, and comes through every stage byte for byte.
TEST_F(BadModule, FiveMegabyteLineComesThroughWhole) {
  std::string blob;
  for (int i = 0; blob.size() < 5 * 1024 * 1024; ++i) blob += "QUJDREVG" + std::to_string(i % 10);
  const std::string line = "    Blob = \"" + blob + "\"";
  WriteFile(Folder("modBlob.bas"), Crlf("Attribute VB_Name = \"modBlob\"\nOption Explicit\n"
                                        "Public Function Blob() As String\n") +
                                       line + Crlf("\nEnd Function\n"));
  OpenAndRun(Project("Module=Blob; modBlob.bas\n"));
  EXPECT_TRUE(view.boxes.empty());
  const std::string cleaned = ReadFile(Working("modBlob.bas"));
  EXPECT_TRUE(Contains(cleaned, line));
  EXPECT_LT(cleaned.size(), line.size() + 1000);
}

// More rows than a table holds: the Private and Public analyses, which load
// the whole module, stop with error 6 before writing; the other stages
// work per line or per procedure, and change nothing in this module.
TEST_F(BadModule, MoreThan32767LinesStopTheModuleAnalysesWithError6) {
  std::string big = Crlf("Attribute VB_Name = \"modBig\"\nOption Explicit\n");
  for (int i = 0; i < 16400; ++i) {
    big += Crlf("Private Sub Step" + std::to_string(i) + "()\nEnd Sub\n");
  }
  WriteFile(Folder("modBig.bas"), big);
  w.SetCheck(kFormatCode, 0);
  w.SetCheck(kErrorHandlers, 0);
  OpenAndRun(Project("Module=Big; modBig.bas\n"));
  EXPECT_EQ(view.boxes, (std::vector<Shown>{ErrorBox(6, "Overflow", "SearchPrivate"),
                                            ErrorBox(6, "Overflow", "SearchPublic")}));
  EXPECT_EQ(ReadFile(Working("modBig.bas")), big);
}

class UnwritableModule : public SpoiltProject {
 protected:
  void SetUp() override {
    SpoiltProject::SetUp();
    WriteFile(Folder("modMain.bas"), kMainModule);
    OpenProject(w, Project("Module=Main; modMain.bas\n"));
    ASSERT_TRUE(w.RunButtonEnabled());
  }
  // modMain.bas sorts before modTax.bas, so a sound run cleans it while
  // modTax.bas still holds its copy, just as when modTax.bas cannot change.
  std::string SoundMain() const {
    return ReferenceText({{"modMain.bas", kMainModule}, {"modTax.bas", kTaxModule}}, "modMain.bas");
  }

  static inline const std::string kMainModule = Crlf(
      "Attribute VB_Name = \"modMain\"\nOption Explicit\nPrivate mTotal As Currency\n"
      "Public Sub Main()\n    Dim spare As Long\n    mTotal = Gross(100)\nEnd Sub\n");
};

// A write that cannot happen (here the temporary file's name is taken by a
// folder) shows the box of the procedure that writes: the first cleaning,
// the formatter and the error-handler stage write through WriteCode, the
// analyses write themselves. The module keeps the text it had; the other
// module is cleaned as in a sound run.
TEST_F(UnwritableModule, EveryWriteFailsWithItsBoxAndThePreviousTextStays) {
  std::filesystem::create_directory(Working(".modTax.bas.tallowmere-tmp"));
  ComDetectUnusedDeclarations_Click(w);
  EXPECT_EQ(view.boxes, StageBoxes(75, "Path/File access error",
                                   {"WriteCode", "SearchDim", "SearchPrivate", "SearchPublic",
                                    "WriteCode", "WriteCode"}));
  EXPECT_EQ(ReadFile(Working("modTax.bas")), kTaxModule);
  EXPECT_EQ(ReadFile(Working("modMain.bas")), SoundMain());
  EXPECT_EQ(w.StatusText(), "All done.");
}

// A folder where the working file belongs cannot even be read: every stage
// says so under its own name, and so does the fitting of long lines after
// the last module, which passes over missing files only; the folder stays.
TEST_F(UnwritableModule, AFolderInPlaceOfTheWorkingFileFailsEveryStage) {
  std::filesystem::remove(Working("modTax.bas"));
  std::filesystem::create_directory(Working("modTax.bas"));
  ComDetectUnusedDeclarations_Click(w);
  std::vector<std::string> procedures = kAllStages;
  procedures.push_back("FitLongLines");
  EXPECT_EQ(view.boxes, StageBoxes(75, "Path/File access error", procedures));
  EXPECT_TRUE(std::filesystem::is_directory(Working("modTax.bas")));
  EXPECT_EQ(ReadFile(Working("modMain.bas")),
            ReferenceText({{"modMain.bas", kMainModule}}, "modMain.bas", false));
}

}  // namespace
}  // namespace tallowmere
