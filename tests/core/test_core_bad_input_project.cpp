// Project files the user should not have chosen, and working folders that
// cannot be made: each shows the box the user sees, word for word, and
// leaves every file of the user's as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bad_input_helpers.h"

namespace tallowmere {
namespace {

using namespace testing_bad_input;
namespace fs = std::filesystem;
using Rows = std::vector<std::string>;
using Names = std::vector<std::string>;

Names NamesIn(const std::string& folder) {
  Names names;
  for (const auto& [name, bytes] : testing::FolderFiles(folder)) names.push_back(name);
  return names;
}

// Random bytes with NULs, CRs and LFs among them, but no key a project
// file names modules with.
std::string BinaryBytes(std::size_t size) {
  std::mt19937 random(8);
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(random() % 256);
  bytes[10] = '\0';
  bytes[11] = '\n';
  return bytes;
}

class BadProjectFile : public SpoiltProject {};

// The empty file cannot be read whole: the opening stops with error 62, the
// run button stays disabled, and only the two copies made before the
// reading are in the working folder, beside its lock file.
TEST_F(BadProjectFile, EmptyStopsTheOpeningWithError62) {
  WriteFile(Folder("Billing.vbp"), "");
  const auto before = UserFiles();
  OpenProject(w, Folder("Billing.vbp"));
  EXPECT_EQ(view.boxes,
            std::vector<Shown>{ErrorBox(62, "Input past end of file", "ComOpenVBP_Click")});
  EXPECT_FALSE(w.RunButtonEnabled());
  EXPECT_EQ(w.ListModules().Count(), 0);
  EXPECT_EQ(UserFiles(), before);
  EXPECT_EQ(NamesIn(Working()),
            (Names{".gitignore", ".tallowmere.lock", "Billing.vbp", "Billing.vbw"}));
  EXPECT_EQ(ReadFile(Working("Billing.vbp")), "");
}

// A binary file names no module: the project opens with an empty list, as
// one that lists no module does, and its copy keeps every byte.
TEST_F(BadProjectFile, BinaryOpensWithNoModuleAndIsCopiedByteForByte) {
  const std::string bytes = BinaryBytes(4096);
  WriteFile(Folder("Billing.vbp"), bytes);
  const auto before = UserFiles();
  OpenProject(w, Folder("Billing.vbp"));
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_TRUE(w.RunButtonEnabled());
  EXPECT_EQ(w.ListModules().Count(), 0);
  EXPECT_EQ(ReadFile(Working("Billing.vbp")), bytes);
  ComDetectUnusedDeclarations_Click(w);
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_EQ(UserFiles(), before);
  EXPECT_EQ(NamesIn(Working()),
            (Names{".gitignore", ".tallowmere-run.txt", ".tallowmere.lock", "Billing.vbp", "Billing.vbw"}));
}

TEST_F(BadProjectFile, ListingNoModuleOpensWithAnEmptyList) {
  const std::string text = Crlf(
      "Type=Exe\nReference=*\\G{00020430}#2.0#0#stdole2.tlb#OLE\n"
      "Startup=\"Sub Main\"\nName=\"Billing\"\n");
  WriteFile(Folder("Billing.vbp"), text);
  const auto before = UserFiles();
  OpenProject(w, Folder("Billing.vbp"));
  ComDetectUnusedDeclarations_Click(w);
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_TRUE(w.RunButtonEnabled());
  EXPECT_EQ(w.ListModules().Count(), 0);
  EXPECT_EQ(ReadFile(Working("Billing.vbp")), text);
  EXPECT_EQ(UserFiles(), before);
}

// A file where the working folder belongs: nothing can be copied, the
// opening stops with error 75, and the file keeps its bytes.
TEST_F(BadProjectFile, WorkingFolderPathTakenByAFileStopsTheOpening) {
  WriteFile(Folder("Clean_Billing"), "notes kept here\r\n");
  const std::string project = Project();
  const auto before = UserFiles();
  OpenProject(w, project);
  EXPECT_EQ(view.boxes,
            std::vector<Shown>{ErrorBox(75, "Path/File access error", "ComOpenVBP_Click",
                                        "Folder: " + Folder("Clean_Billing"))});
  EXPECT_FALSE(w.RunButtonEnabled());
  EXPECT_EQ(UserFiles(), before);
  EXPECT_EQ(ReadFile(Folder("Clean_Billing")), "notes kept here\r\n");
  EXPECT_EQ(NamesIn(Folder()),
            (Names{"Billing.vbp", "Billing.vbw", "Clean_Billing", "modTax.bas"}));
}

// Two entries in different folders with one bare name: both modules are
// copied, the later row's under a name of its own, and the user is told
// which (before, one of them was silently lost).
TEST_F(BadProjectFile, TwoEntriesWithOneBareNameKeepBothAndSaySo) {
  const std::string first = Crlf("Attribute VB_Name = \"ToolsA\"\nPublic Sub First()\nEnd Sub\n");
  const std::string second = Crlf("Attribute VB_Name = \"ToolsB\"\nPublic Sub Second()\nEnd Sub\n");
  WriteFile(Folder("A/Tools.bas"), first);
  WriteFile(Folder("B/Tools.bas"), second);
  const std::string project = Project("Module=ToolsB; B\\Tools.bas\nModule=ToolsA; A\\Tools.bas\n");
  const auto before = UserFiles();
  OpenProject(w, project);
  EXPECT_EQ(view.boxes,
            std::vector<Shown>{Information("Two modules have the same file name Tools.bas; "
                                           "B\\Tools.bas is copied as Tools_2.bas.")});
  EXPECT_EQ(w.ListModules().Rows(), (Rows{"Tools.bas", "Tools_2.bas", "modTax.bas"}));
  EXPECT_EQ(ReadFile(Working("Tools.bas")), first);
  EXPECT_EQ(ReadFile(Working("Tools_2.bas")), second);
  EXPECT_EQ(ReadFile(Working("Billing.vbp")),
            Crlf("Type=Exe\nModule=modTax; modTax.bas\nModule=ToolsB; Tools_2.bas\n"
                 "Module=ToolsA; Tools.bas\nName=\"Billing\"\n"));
  ComDetectUnusedDeclarations_Click(w);
  EXPECT_EQ(UserFiles(), before);
}

// A later entry whose file is missing takes no name of its own: it leaves
// the earlier copy, and says only that it is missing.
TEST_F(BadProjectFile, ASharedNameWhoseLaterFileIsMissingOnlySaysSo) {
  WriteFile(Folder("A/Tools.bas"), Crlf("Attribute VB_Name = \"ToolsA\"\n"));
  OpenProject(w, Project("Module=ToolsA; A\\Tools.bas\nModule=ToolsB; B\\Tools.bas\n"));
  EXPECT_EQ(view.boxes, std::vector<Shown>{Information("File not found: B\\Tools.bas")});
  EXPECT_EQ(ReadFile(Working("Tools.bas")), Crlf("Attribute VB_Name = \"ToolsA\"\n"));
}

// Each entry's own line gets its bare name and nothing else changes: an
// entry whose text ends another entry (Lib\\Util.bas inside
// ..\\Shared\\Lib\\Util.bas) or stands in a line that is no entry keeps
// that text. Replaced all over the file, the copy named ..\\Shared\\Util.bas,
// a path outside the working folder. The two modules share a bare name, so
// one of them is copied under a name of its own.
TEST_F(BadProjectFile, EachEntryLineGetsItsBareNameAndNothingElseChanges) {
  WriteFile(Folder("Lib/Util.bas"), Crlf("Attribute VB_Name = \"Util\"\n"));
  WriteFile(temp / "Shared/Lib/Util.bas", Crlf("Attribute VB_Name = \"SharedUtil\"\n"));
  const std::string text = Crlf(
      "Type=Exe\nModule=modTax; modTax.bas\nModule=SharedUtil; ..\\Shared\\Lib\\Util.bas\n"
      "Module=Util; Lib\\Util.bas\nRelatedDoc=Lib\\Util.bas\nName=\"Billing\"\n");
  WriteFile(Folder("Billing.vbp"), text);
  const auto before = UserFiles();
  OpenProject(w, Folder("Billing.vbp"));
  EXPECT_EQ(ReadFile(Working("Billing.vbp")),
            Crlf("Type=Exe\nModule=modTax; modTax.bas\nModule=SharedUtil; Util_2.bas\n"
                 "Module=Util; Util.bas\nRelatedDoc=Lib\\Util.bas\nName=\"Billing\"\n"));
  EXPECT_EQ(UserFiles(), before);
}

// A project file saved as UTF-16 listed no module, and the run "cleaned"
// nothing with exit 0. It is refused with a message naming it, before the
// working folder is even made.
TEST_F(BadProjectFile, Utf16IsRefusedBeforeAnythingIsMade) {
  std::string wide = "\xFF\xFE";
  for (char c : Crlf("Type=Exe\nModule=modTax; modTax.bas\n")) wide += std::string{c, '\0'};
  WriteFile(Folder("Billing.vbp"), wide);
  const auto before = testing::Fingerprints(temp.Path());
  OpenProject(w, Folder("Billing.vbp"));
  const Shown refused{Folder("Billing.vbp") + " is UTF-16 text; VB6 reads ANSI text",
                      MessageIcon::kCritical, "Tallowmere"};
  EXPECT_EQ(view.boxes, std::vector<Shown>{refused});
  EXPECT_FALSE(w.RunButtonEnabled());
  EXPECT_EQ(testing::Fingerprints(temp.Path()), before);
}

// More entries than the list holds: the list keeps what it took, and no run
// follows, as after any failed opening; a run over part of the project
// would judge declarations without the modules that use them.
TEST_F(BadProjectFile, MoreModulesThanTheListHoldsStopTheOpening) {
  std::string lines;
  for (int i = 0; i <= kMaxRows; ++i)
    lines += "Module=M" + std::to_string(i) + "; M" + std::to_string(i) + ".bas\n";
  const std::string project = Project(lines);
  const auto before = UserFiles();
  OpenProject(w, project);
  EXPECT_EQ(view.boxes, std::vector<Shown>{ErrorBox(6, "Overflow", "GetModulesNames")});
  EXPECT_EQ(w.ListModules().Count(), kMaxRows);
  EXPECT_FALSE(w.RunButtonEnabled());
  EXPECT_EQ(UserFiles(), before);
  EXPECT_EQ(NamesIn(Working()),
            (Names{".gitignore", ".tallowmere.lock", "Billing.vbp", "Billing.vbw"}));
}

// Entries that would clash with the tool's own files in the working folder
// (the project file's copy, the lock, a temporary file) or that no file name
// can hold (a NUL byte) are refused as entries that lead out of it are, and
// the run leaves those files alone; the message shows the whole entry, its
// NUL as \\0. Taken for a module, the project file's copy was "cleaned".
TEST_F(BadProjectFile, EntriesNamingTheToolsOwnFilesAreRefused) {
  WriteFile(Folder(".tallowmere.lock"), "");
  WriteFile(Folder(".tallowmere-1-1.tmp"), "Attribute VB_Name = \"Tmp\"\r\n");
  WriteFile(Folder(".gitignore"), "*.exe\r\n");
  const std::string nul = std::string("Module=Nul; modTax.bas") + '\0' + "..\\..\\x.bas\n";
  const std::string project = Project(
      "Module=Self; Billing.vbp\nModule=Lock; .tallowmere.lock\n"
      "Module=Tmp; .tallowmere-1-1.tmp\nModule=Ignore; .gitignore\n" +
      nul);
  const auto before = UserFiles();
  OpenAndRun(project);
  std::vector<std::string> told;
  for (const Shown& box : view.boxes) {
    if (box.icon == MessageIcon::kInformation) told.push_back(box.text);
  }
  EXPECT_EQ(told, (std::vector<std::string>{
                      "File not found: Billing.vbp", "File not found: .gitignore",
                      "File not found: modTax.bas\\0..\\..\\x.bas",
                      "File not found: .tallowmere-1-1.tmp", "File not found: .tallowmere.lock"}));
  EXPECT_EQ(ReadFile(Working("Billing.vbp")),
            Crlf("Type=Exe\nModule=modTax; modTax.bas\nModule=Self; Billing.vbp\n"
                 "Module=Lock; .tallowmere.lock\nModule=Tmp; .tallowmere-1-1.tmp\n"
                 "Module=Ignore; .gitignore\n") +
                std::string("Module=Nul; x.bas\r\nName=\"Billing\"\r\n"));
  EXPECT_EQ(ReadFile(Working(".tallowmere.lock")), "");
  EXPECT_EQ(ReadFile(Working(".gitignore")), "*\n");
  EXPECT_FALSE(testing::Exists(Working(".tallowmere-1-1.tmp")));
  EXPECT_EQ(UserFiles(), before);
}

#ifndef _WIN32  // Windows' own look-up ignores case; the test's file calls there take ANSI names
// Names are found without regard to the case of any letter, and an entry in
// Windows-1252 finds the file whose name is the same text in UTF-8, as
// unzip and git make of a Windows project here.
TEST_F(BadProjectFile, NamesAreFoundInAnyCaseAndEitherEncoding) {
  struct Case {
    const char* name;
    std::string entry;
    std::string onDisk;
  };
  for (const Case& lookup :
       {Case{"non-ASCII capitals", "\xC3\x9CN\xC3\x8F.bas", "\xC3\xBCn\xC3\xAF.bas"},
        Case{"Greek capitals", "\xCE\xA3\xCE\xA9.bas", "\xCF\x83\xCF\x89.bas"},
        Case{"Windows-1252 entry", "R\xE9sum\xE9.bas", "R\xC3\xA9sum\xC3\xA9.bas"},
        Case{"Windows-1252 capitals", "R\xC9SUM\xC9.BAS", "r\xC3\xA9sum\xC3\xA9.bas"}}) {
    SCOPED_TRACE(lookup.name);
    w.files.Clear();
    fs::remove_all(Folder());
    SetUp();
    view.boxes.clear();
    WriteFile(Folder(lookup.onDisk), kTaxModule);
    const std::string project = Project("Module=Found; " + lookup.entry + "\n");
    const auto before = UserFiles();
    OpenAndRun(project);
    EXPECT_TRUE(view.boxes.empty()) << view.boxes.front().text;
    EXPECT_EQ(
        ReadFile(Working(lookup.entry)),
        ReferenceText({{"modTax.bas", kTaxModule}, {lookup.entry, kTaxModule}}, lookup.entry));
    EXPECT_EQ(UserFiles(), before);
  }
}
#endif

}  // namespace
}  // namespace tallowmere
