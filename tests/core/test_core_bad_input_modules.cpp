// Modules the stages should not choke on: missing, empty, binary, with old
// Mac or mixed line ends, UTF-16, a 5 MB line, more lines than a table
// holds, a name as long as the file system allows, a copy that fails, or a
// working file that cannot be written. Each shows the boxes the user sees,
// word for word, and proves that no text was lost.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bad_input_helpers.h"
#include "core/files/folder_handle.h"
#include "core/run/fixpoint.h"

namespace tallowmere {
namespace {

using namespace testing_bad_input;
namespace fs = std::filesystem;

const std::vector<std::string> kAllStages = {"FirstCleaning", "SearchDim",  "SearchPrivate",
                                             "SearchPublic",  "FormatCode", "WriteErrorHandlers"};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

#ifndef _WIN32  // Windows sets no limit on a file's size to stand for a full disk
// While it lives, writing a file past the size fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*old_)(int) = nullptr;
};
#endif

class BadModule : public SpoiltProject {};

// The opening says the file is missing, once, and no stage goes through it
// (each would only fail on it with a box of its own). The Public analysis
// cannot see the uses the missing module may hold: it judges nothing and
// says so once, naming the module and the way out. No file is made for the
// missing module.
TEST_F(BadModule, MissingIsNamedOnceAndLeavesPublicUnjudged) {
  const std::string project = Project("UserControl=..\\VB_usercontrol\\Gone.ctl\n");
  const auto before = UserFiles();
  OpenAndRun(project);
  EXPECT_EQ(view.boxes,
            (std::vector<Shown>{Information("File not found: ..\\VB_usercontrol\\Gone.ctl"),
                                NotJudged("Gone.ctl")}));
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(w.StatusText(), "All done.");
  EXPECT_EQ(w.LabelText(kLabPublic), "");
  EXPECT_EQ(w.LabelText(kLabUnusedPublic), "");
  EXPECT_TRUE(w.IsMissing("Gone.ctl"));
  EXPECT_FALSE(testing::Exists(Working("Gone.ctl")));
  EXPECT_EQ(ReadFile(Working("modTax.bas")),
            ReferenceText({{"modTax.bas", kTaxModule}}, "modTax.bas", false));
  EXPECT_EQ(UserFiles(), before);
}

// Judged as if the missing modules were not in the project: the other
// modules come out as they would from a project without them, and the
// message of the opening is the only one.
TEST_F(BadModule, IgnoringMissingJudgesTheRestAsAProjectWithoutThem) {
  WriteFile(Folder("modShared.bas"),
            Crlf("Attribute VB_Name = \"modShared\"\nPublic Sub Touch()\nEnd Sub\n"));
  const std::string project = Project(
      "Module=modShared; modShared.bas\nModule=Gone; Gone.bas\nModule=Away; ..\\x\\Away.bas\n");
  w.ignoreMissing = true;
  OpenAndRun(project);
  EXPECT_EQ(view.boxes, (std::vector<Shown>{Information("File not found: Gone.bas"),
                                            Information("File not found: ..\\x\\Away.bas")}));
  EXPECT_TRUE(w.Errors().empty());
  const Modules sound{{"modTax.bas", kTaxModule},
                      {"modShared.bas", ReadFile(Folder("modShared.bas"))}};
  EXPECT_EQ(ReadFile(Working("modTax.bas")), ReferenceText(sound, "modTax.bas"));
  EXPECT_EQ(ReadFile(Working("modShared.bas")), ReferenceText(sound, "modShared.bas"));
  EXPECT_NE(w.LabelText(kLabUnusedPublic), "");
}

// Two missing modules are named together, in the list's order, and a run
// in rounds says it once.
TEST_F(BadModule, SeveralMissingAreNamedInOneMessage) {
  OpenProject(w, Project("Module=Gone; Gone.bas\nClass=Away; Away.cls\n"));
  RunUntilStable(w);
  EXPECT_EQ(
      std::count(view.boxes.begin(), view.boxes.end(), NotJudged("Away.cls and Gone.bas", true)),
      1);
  EXPECT_TRUE(w.Errors().empty());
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

// Line ends of every kind within one module: a lone CR ends a line as it
// does in the VB6 editor, so each module is cleaned exactly as its CR LF
// twin. Kept inside a line, the lone CR joined "Dim unused" to the next
// statement, and marking the one as unused commented out the other.
TEST_F(BadModule, MixedLineEndsAreCleanedAsCrLf) {
  struct Case {
    const char* name;
    std::string from;
    std::string to;
  };
  for (const Case& mixed :
       {Case{"a lone CR", "Long, factor As Double\r\n", "Long, factor As Double\r"},
        Case{"a lone LF", "Function\r\n", "Function\n"}, Case{"LF CR", "0.06\r\n", "0.06\n\r"}}) {
    SCOPED_TRACE(mixed.name);
    std::string text = kTaxModule;
    const auto at = text.find(mixed.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, mixed.from.size(), mixed.to);
    WriteFile(Folder("modTax.bas"), text);
    const std::string project = Project();
    const auto before = UserFiles();
    view.boxes.clear();
    OpenAndRun(project);
    EXPECT_TRUE(view.boxes.empty());
    std::string twin = kTaxModule;
    // LF CR is two line ends: an empty line more.
    if (mixed.to == "0.06\n\r") twin.replace(twin.find("0.06\r\n"), 6, "0.06\r\n\r\n");
    EXPECT_EQ(ReadFile(Working("modTax.bas")), ReferenceText({{"modTax.bas", twin}}, "modTax.bas"));
    EXPECT_EQ(UserFiles(), before);
  }
}

// UTF-16 text (with its byte-order mark), as some editors save a module:
// read as bytes it became garbage. It is refused with a message naming it,
// the copy an earlier opening made goes, and the run goes on without it as
// without a missing module; the user's file stays as it is.
TEST_F(BadModule, Utf16IsRefusedWithAMessageNamingTheFile) {
  for (const std::string bom : {"\xFF\xFE", "\xFE\xFF"}) {
    SCOPED_TRACE(bom == "\xFF\xFE" ? "little-endian" : "big-endian");
    const std::string ansi = Crlf("Attribute VB_Name = \"modWide\"\nPublic Sub Wide()\nEnd Sub\n");
    WriteFile(Folder("modWide.bas"), ansi);
    const std::string project = Project("Module=modWide; modWide.bas\n");
    OpenProject(w, project);
    ASSERT_TRUE(testing::Exists(Working("modWide.bas")));
    std::string wide = bom;
    for (char c : ansi) wide += bom == "\xFF\xFE" ? std::string{c, '\0'} : std::string{'\0', c};
    WriteFile(Folder("modWide.bas"), wide);
    const auto before = UserFiles();
    view.boxes.clear();
    OpenAndRun(project);
    std::vector<Shown> expected{
        {"modWide.bas is UTF-16 text; VB6 reads ANSI text", MessageIcon::kCritical, "Tallowmere"},
        NotJudged("modWide.bas")};
    EXPECT_EQ(view.boxes, expected);
    EXPECT_FALSE(testing::Exists(Working("modWide.bas")));
    EXPECT_EQ(UserFiles(), before);
  }
}

// A module name as long as the file system takes (250 bytes) is copied and
// cleaned: the temporary file a write goes through has a short name of its
// own, not the module's name with more behind it.
TEST_F(BadModule, ANameOfTwoHundredFiftyBytesIsCleaned) {
  const std::string name = std::string(246, 'x') + ".bas";
  WriteFile(Folder(name), kTaxModule);
  OpenAndRun(Project("Module=Long; " + name + "\n"));
  EXPECT_TRUE(view.boxes.empty()) << view.boxes.front().text;
  EXPECT_EQ(ReadFile(Working(name)),
            ReferenceText({{"modTax.bas", kTaxModule}, {name, kTaxModule}}, name));
}

#ifndef _WIN32  // Windows sets no limit on a file's size to stand for a full disk
// A copy that fails for any reason but a missing file says why, and never
// leaves the copy of an earlier opening in place of the user's latest code:
// the run goes on without that module, as without a missing one. A
// companion that exists but cannot be copied is told too; only a missing
// one passes silently.
TEST_F(BadModule, ACopyThatFailsSaysWhyAndLeavesNoStaleCopy) {
  struct Case {
    const char* name;
    std::string file;       // the file that grows past the limit
    std::string companion;  // what stands in place of the form's .frx
    std::vector<Shown> boxes;
    bool moduleKept;
  };
  const std::string big(20000, 'x');
  const std::vector<Case> cases = {
      {"a module too large for the disk",
       "modTax.bas",
       "frx",
       {{"Cannot copy modTax.bas: File too large", MessageIcon::kCritical, "Tallowmere"}},
       false},
      {"a companion too large for the disk",
       "frmMain.frx",
       "frx",
       {{"Cannot copy frmMain.frx: File too large", MessageIcon::kCritical, "Tallowmere"}},
       true},
      {"a companion that is a folder",
       "",
       "folder",
       {{"Cannot copy frmMain.frx: not a regular file", MessageIcon::kCritical, "Tallowmere"}},
       true}};
  const std::string form = Crlf(
      "VERSION 5.00\nBegin VB.Form frmMain\nEnd\n"
      "Attribute VB_Name = \"frmMain\"\n");
  for (const Case& failing : cases) {
    SCOPED_TRACE(failing.name);
    fs::remove_all(Folder());
    SetUp();
    WriteFile(Folder("frmMain.frm"), form);
    WriteFile(Folder("frmMain.frx"), "\x01\x02 picture");
    const std::string project = Project("Form=frmMain.frm\n");
    OpenProject(w, project);
    w.SetCheck(kCheckPublic, 0);
    if (!failing.file.empty()) WriteFile(Folder(failing.file), kTaxModule + "'" + big + "\r\n");
    if (failing.companion == "folder") {
      fs::remove(Folder("frmMain.frx"));
      fs::create_directory(Folder("frmMain.frx"));
    }
    const auto before = UserFiles();
    view.boxes.clear();
    {
      FileSizeLimit limit(big.size() / 2);
      OpenProject(w, project);
    }
    EXPECT_EQ(view.boxes, failing.boxes);
    ASSERT_TRUE(w.RunButtonEnabled());
    ComDetectUnusedDeclarations_Click(w);
    EXPECT_EQ(testing::Exists(Working("modTax.bas")), failing.moduleKept);
    // The module not copied goes through no stage: its message stays the only one.
    if (!failing.moduleKept) EXPECT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(UserFiles(), before);
  }
}
#endif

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

#ifndef _WIN32  // Windows sets no limit on a file's size to stand for a full disk
// A write that cannot happen (here the disk is full for the text of
// modTax.bas, which a long comment makes larger than any text of modMain.bas)
// shows the box of the procedure that writes: the first cleaning, the
// formatter and the error-handler stage write through WriteCode, the
// analyses write themselves. The module keeps the text it had; the other
// module is cleaned as in a sound run.
TEST_F(UnwritableModule, EveryWriteFailsWithItsBoxAndThePreviousTextStays) {
  const std::string large = kTaxModule + "' " + std::string(6000, '-') + "\r\n";
  WriteFile(Working("modTax.bas"), large);
  {
    FileSizeLimit limit(3000);
    ComDetectUnusedDeclarations_Click(w);
  }
  EXPECT_EQ(view.boxes, StageBoxes(61, "Disk full",
                                   {"WriteCode", "SearchDim", "SearchPrivate", "SearchPublic",
                                    "WriteCode", "WriteCode"},
                                   "File: " + Working("modTax.bas")));
  EXPECT_EQ(ReadFile(Working("modTax.bas")), large);
  EXPECT_EQ(ReadFile(Working("modMain.bas")), SoundMain());
  EXPECT_EQ(w.StatusText(), "All done.");
  EXPECT_TRUE(testing::FolderFiles(Working()).count(".tallowmere.lock"));
  for (const auto& [name, bytes] : testing::FolderFiles(Working())) {
    EXPECT_FALSE(IsTemporaryName(name)) << name;
  }
}
#endif

// A folder where the working file belongs cannot even be read: every stage
// says so under its own name, and so does the fitting of long lines after
// the last module, which passes over missing files only; the folder stays.
TEST_F(UnwritableModule, AFolderInPlaceOfTheWorkingFileFailsEveryStage) {
  std::filesystem::remove(Working("modTax.bas"));
  std::filesystem::create_directory(Working("modTax.bas"));
  ComDetectUnusedDeclarations_Click(w);
  std::vector<std::string> procedures = kAllStages;
  procedures.push_back("FitLongLines");
  EXPECT_EQ(view.boxes,
            StageBoxes(75, "Path/File access error", procedures, "File: " + Working("modTax.bas")));
  EXPECT_TRUE(std::filesystem::is_directory(Working("modTax.bas")));
  EXPECT_EQ(ReadFile(Working("modMain.bas")),
            ReferenceText({{"modMain.bas", kMainModule}}, "modMain.bas", false));
}

}  // namespace
}  // namespace tallowmere
