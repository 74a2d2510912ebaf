// Project files the user should not have chosen, and working folders that
// cannot be made: each shows the box the user sees, word for word, and
// leaves every file of the user's as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bad_input_helpers.h"

namespace tallowmere {
namespace {

using namespace testing_bad_input;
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
// reading are in the working folder.
TEST_F(BadProjectFile, EmptyStopsTheOpeningWithError62) {
  WriteFile(Folder("Billing.vbp"), "");
  const auto before = UserFiles();
  OpenProject(w, Folder("Billing.vbp"));
  EXPECT_EQ(view.boxes,
            std::vector<Shown>{ErrorBox(62, "Input past end of file", "ComOpenVBP_Click")});
  EXPECT_FALSE(w.RunButtonEnabled());
  EXPECT_EQ(w.ListModules().Count(), 0);
  EXPECT_EQ(UserFiles(), before);
  EXPECT_EQ(NamesIn(Working()), (Names{"Billing.vbp", "Billing.vbw"}));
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
  EXPECT_EQ(NamesIn(Working()), (Names{"Billing.vbp", "Billing.vbw"}));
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
            std::vector<Shown>{ErrorBox(75, "Path/File access error", "ComOpenVBP_Click")});
  EXPECT_FALSE(w.RunButtonEnabled());
  EXPECT_EQ(UserFiles(), before);
  EXPECT_EQ(ReadFile(Folder("Clean_Billing")), "notes kept here\r\n");
  EXPECT_EQ(NamesIn(Folder()),
            (Names{"Billing.vbp", "Billing.vbw", "Clean_Billing", "modTax.bas"}));
}

// Two entries in different folders with one bare name: the working folder
// can hold one of them, the copy of the later row, and the user is told
// which (before, the other module's absence went unsaid).
TEST_F(BadProjectFile, TwoEntriesWithOneBareNameSayWhichCopyIsKept) {
  const std::string first = Crlf("Attribute VB_Name = \"ToolsA\"\nPublic Sub First()\nEnd Sub\n");
  const std::string second = Crlf("Attribute VB_Name = \"ToolsB\"\nPublic Sub Second()\nEnd Sub\n");
  WriteFile(Folder("A/Tools.bas"), first);
  WriteFile(Folder("B/Tools.bas"), second);
  const std::string project = Project("Module=ToolsB; B\\Tools.bas\nModule=ToolsA; A\\Tools.bas\n");
  const auto before = UserFiles();
  OpenProject(w, project);
  EXPECT_EQ(view.boxes,
            std::vector<Shown>{Information("Two modules have the same file name Tools.bas; only "
                                           "the copy of B\\Tools.bas is kept in the working "
                                           "folder.")});
  EXPECT_EQ(w.ListModules().Rows(), (Rows{"Tools.bas", "Tools.bas", "modTax.bas"}));
  EXPECT_EQ(ReadFile(Working("Tools.bas")), second);
  EXPECT_EQ(ReadFile(Working("Billing.vbp")),
            Crlf("Type=Exe\nModule=modTax; modTax.bas\nModule=ToolsB; Tools.bas\n"
                 "Module=ToolsA; Tools.bas\nName=\"Billing\"\n"));
  ComDetectUnusedDeclarations_Click(w);
  EXPECT_EQ(UserFiles(), before);
}

// The warning needs a copy that replaced another: a later entry whose file
// is missing leaves the earlier copy, and says only that it is missing.
TEST_F(BadProjectFile, ASharedNameWhoseLaterFileIsMissingOnlySaysSo) {
  WriteFile(Folder("A/Tools.bas"), Crlf("Attribute VB_Name = \"ToolsA\"\n"));
  OpenProject(w, Project("Module=ToolsA; A\\Tools.bas\nModule=ToolsB; B\\Tools.bas\n"));
  EXPECT_EQ(view.boxes, std::vector<Shown>{Information("File not found: B\\Tools.bas")});
  EXPECT_EQ(ReadFile(Working("Tools.bas")), Crlf("Attribute VB_Name = \"ToolsA\"\n"));
}

}  // namespace
}  // namespace tallowmere
