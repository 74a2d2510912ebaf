// Opening a project: the working copy beside it, the module list with bare
// names, and the user's own files left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/code_page.h"
#include "core/files/path_style.h"
#include "core/form/frm_tallowmere.h"
#include "core/run/cleaning_run.h"
#include "core/run/open_project.h"
#include "support/box_log.h"
#include "support/form_run.h"
#include "support/links.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::Exists;
using testing::ReadFile;
using testing::WriteFile;
using Rows = std::vector<std::string>;

// Fixture projects live under this folder; each test copies it into its own temporary folder in
// SetUp, so the tests change only the copy.
const std::string kFixtures = std::string(TALLOWMERE_FIXTURES_DIR) + "/open_project";

// Collects the texts of the message boxes in the order the window shows them, failing the test for
// any box that is not an information box titled "Tallowmere"; such a box's text is still
// collected.
std::vector<std::string> MessageTexts(const FrmTallowmere& w) {
  std::vector<std::string> texts;
  for (const auto& message : w.Messages()) {
    EXPECT_EQ(message.icon, MessageIcon::kInformation);
    EXPECT_EQ(message.title, "Tallowmere");
    texts.push_back(message.text);
  }
  return texts;
}

// The map keeps its keys in byte order, so the names come out sorted with capitals first:
// "FRMMAIN.FRM" before "Strings.bas" before "ctlGauge.ctl", and dot files such as ".gitignore"
// ahead of all.
std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  return names;
}

// Each test gets a fresh temporary folder holding the fixtures and a window with first-start
// defaults; the fixtures are copied before the defaults are applied.
class OpenProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::CopySourceTree(kFixtures, temp.Path());
    w.ApplyFirstStartDefaults();
  }
  // With no name this gives the project folder with a trailing separator, which is how
  // ProjectFolder is expected to look.
  std::string Inventory(const std::string& name = "") const { return temp / ("Inventory/" + name); }
  // Files of the working copy, which sits inside the project folder as "Clean_" plus the folder's
  // name.
  std::string Working(const std::string& name) const {
    return temp / ("Inventory/Clean_Inventory/" + name);
  }
  // A small project of its own in folder P, with the lines given.
  std::string SmallProject(const std::string& lines) {
    // Lines must each end in "\n"; Crlf turns every line end into CRLF, and Type comes first and
    // Name last.
    WriteFile(temp / "P/P.vbp", Crlf("Type=Exe\n" + lines + "Name=\"P\"\n"));
    // A workspace file is written too, so that opening the small project does not report a missing
    // one on the status line.
    WriteFile(temp / "P/P.vbw", Crlf("P = 0, 0, 0, 0, C\n"));
    return temp / "P/P.vbp";
  }

  // The window is built on the view, so view is declared before w and outlives it; the temporary
  // folder is removed only after both are gone.
  testing::TempFolder temp;
  SilentFrontEnd view;
  FrmTallowmere w{view};
};

TEST_F(OpenProjectTest, MakesTheWorkingCopyWithBareNames) {
  // The fixture's entries reach into a subfolder (Classes), a sibling folder (..\Common) and a
  // resource folder (Res).
  OpenProject(w, Inventory("Inventory.vbp"));
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_TRUE(w.Messages().empty());

  // The folder keeps its trailing separator, and the working folder's name is derived from the
  // folder's last name.
  EXPECT_EQ(w.project.ProjectFilePath, Inventory("Inventory.vbp"));
  EXPECT_EQ(w.project.ProjectFolder, Inventory());
  EXPECT_EQ(w.project.ProjectFolderName, "Inventory");
  EXPECT_EQ(w.project.CleanFolderName, "Clean_Inventory");
  EXPECT_EQ(w.WorkingFolder(), temp / "Inventory/Clean_Inventory");

  // Rows are stripped in place: they keep the order of the full entries.
  EXPECT_EQ(w.ListModules().Rows(),
            (Rows{"CStockItem.cls", "Strings.bas", "ctlGauge.ctl", "docStock.dob", "dsrStock.Dsr",
                  "frmAbout.frm", "FRMMAIN.FRM", "modMain.bas", "ppgGauge.pag"}));
  // The rows above follow their full entries compared on letters and digits with case ignored:
  // "Classes\CStockItem.cls" reads as classescstockitemcls and "..\Common\Strings.bas" as
  // commonstringsbas, so both stay ahead of ctlGauge.ctl after stripping.
  EXPECT_EQ(w.ModulesCaption(), "Modules in [Inventory.vbp] project.");
  EXPECT_EQ(w.StatusText(), "");
  EXPECT_EQ(w.StatusColor(), kDarkBlue);
  EXPECT_EQ(w.Pointer(), MousePointer::kDefault);
  EXPECT_EQ(w.Caption(), "Tallowmere");
  // A successful open enables every option box and the run button.
  for (int i = 0; i < kCheckCount; ++i) EXPECT_TRUE(w.CheckEnabled(i)) << i;
  EXPECT_TRUE(w.RunButtonEnabled());

  // Besides the modules, opening writes three dot files into the working folder, and each
  // companion (frx, ctx, pgx, dsx, dox) is copied under its module's stem with a small-letter
  // ending, as FRMMAIN.frx beside FRMMAIN.FRM.
  const auto working = testing::FolderFiles(w.WorkingFolder());
  EXPECT_EQ(Names(working),
            (Rows{".gitignore", ".tallowmere-run.txt", ".tallowmere.lock", "CStockItem.cls", "FRMMAIN.FRM", "FRMMAIN.frx",
                  "Inventory.res", "Inventory.vbp", "Inventory.vbw", "Strings.bas", "ctlGauge.ctl",
                  "ctlGauge.ctx", "docStock.dob", "docStock.dox", "dsrStock.Dsr", "dsrStock.dsx",
                  "frmAbout.frm", "modMain.bas", "ppgGauge.pag", "ppgGauge.pgx"}));
  // Each copy is compared byte for byte with the file it came from; a copy may carry another
  // letter case than its source, as FRMMAIN.FRM from frmMain.frm.
  const std::map<std::string, std::string> sources = {
      {"CStockItem.cls", "Inventory/Classes/CStockItem.cls"},
      {"FRMMAIN.FRM", "Inventory/frmMain.frm"},
      {"FRMMAIN.frx", "Inventory/frmMain.frx"},
      {"Inventory.vbw", "Inventory/Inventory.vbw"},
      {"Strings.bas", "Common/Strings.bas"},
      {"ctlGauge.ctx", "Inventory/ctlGauge.ctx"},
      {"dsrStock.dsx", "Inventory/dsrStock.dsx"},
      {"modMain.bas", "Inventory/modMain.bas"},
      {"ppgGauge.pgx", "Inventory/ppgGauge.pgx"},
      {"docStock.dox", "Inventory/docStock.dox"},
      {"Inventory.res", "Inventory/Res/Inventory.res"},
  };
  // at() throws std::out_of_range when a file was not copied at all, so a missing copy surfaces as
  // an error.
  for (const auto& [name, source] : sources) {
    EXPECT_EQ(working.at(name), ReadFile(temp / source)) << name;
  }

  // The copied project file must equal the original with only the three entries that named folders
  // stripped to bare names; replace throws if a text is not found, so an entry spelled differently
  // stops the test.
  std::string expected = ReadFile(Inventory("Inventory.vbp"));
  auto replace = [&](const std::string& from, const std::string& to) {
    expected.replace(expected.find(from), from.size(), to);
  };
  replace("Class=CStockItem; Classes\\CStockItem.cls", "Class=CStockItem; CStockItem.cls");
  replace("Module=Strings; ..\\Common\\Strings.bas", "Module=Strings; Strings.bas");
  replace("ResFile32=\"Res\\Inventory.res\"", "ResFile32=\"Inventory.res\"");
  EXPECT_EQ(working.at("Inventory.vbp"), expected);
}

// The file names a project file's line gives to VB: a module entry, or a
// resource file's name in quotes.
std::string NamedFile(const std::string& line) {
  // For these five keys the whole value after the first "=" is the file name.
  for (const char* key : {"Form=", "UserControl=", "PropertyPage=", "Designer=", "UserDocument="}) {
    if (line.starts_with(key)) return line.substr(line.find('=') + 1);
  }
  // Module and Class entries carry a name before "; " and the file after it: "Module=Strings;
  // Strings.bas" gives "Strings.bas".
  if (line.starts_with("Module=") || line.starts_with("Class=")) {
    return line.substr(line.find("; ") + 2);
  }
  // 11 is the length of ResFile32=" and the extra one drops the closing quote:
  // ResFile32="App.RES", 19 characters, gives substr(11, 7), "App.RES".
  if (line.starts_with("ResFile32=\"")) return line.substr(11, line.size() - 12);
  // Every other line names no file and is skipped by the caller.
  return "";
}

// VB loads the working copy only when every file its project file names,
// with the companion of each form, control, page, designer and document,
// stands beside it; a module copied under another name takes its companion
// with it, and its properties name that companion.
TEST_F(OpenProjectTest, EveryFileTheProjectNamesIsInTheWorkingCopy) {
  // Two forms share the file name frmEdit.frm in different folders, each with its own companion.
  WriteFile(temp / "P/one/frmEdit.frm",
            Crlf("VERSION 5.00\nBegin VB.Form frmEdit\n   Icon = \"frmEdit.frx\":0000\nEnd\n"
                 "Attribute VB_Name = \"frmEdit\"\n"));
  WriteFile(temp / "P/one/frmEdit.frx", "one frx");
  // The second form names its companion once in capitals and once as written; both references must
  // follow the renamed companion.
  WriteFile(temp / "P/two/frmEdit.frm",
            Crlf("VERSION 5.00\nBegin VB.Form frmEdit2\n   Icon = \"FRMEDIT.frx\":0000\n"
                 "   Picture = \"frmEdit.frx\":0A10\nEnd\nAttribute VB_Name = \"frmEdit2\"\n"));
  WriteFile(temp / "P/two/frmEdit.frx", "two frx");
  WriteFile(temp / "P/App.RES", "res");
  const std::string vbp =
      SmallProject("Form=one\\frmEdit.frm\nForm=two\\frmEdit.frm\nResFile32=\"App.RES\"\n");
  // Keyed by the module's ending in capitals, since the test upper-cases the last three characters
  // before looking up.
  const std::map<std::string, std::string> companions = {
      {"FRM", "frx"}, {"CTL", "ctx"}, {"PAG", "pgx"}, {"DSR", "dsx"}, {"DOB", "dox"}};
  // The fixture and the small project each get a window of their own, so nothing from one open
  // carries into the other.
  for (const std::string& project : {Inventory("Inventory.vbp"), vbp}) {
    SilentFrontEnd view;
    FrmTallowmere opened{view};
    OpenProject(opened, project);
    EXPECT_TRUE(opened.Errors().empty()) << project;
    // The project file's copy in the working folder is read, not the user's.
    const std::string copy =
        ReadFile(opened.WorkingPath(std::filesystem::path(project).filename().string()));
    std::istringstream lines(copy);
    int named = 0;
    for (std::string line; std::getline(lines, line);) {
      // getline splits only on line feeds, so the CR of each CRLF line is dropped here.
      if (line.ends_with('\r')) line.pop_back();
      const std::string file = NamedFile(line);
      if (file.empty()) continue;
      ++named;
      // No named file may keep a folder part in the copy.
      EXPECT_EQ(file.find_first_of("\\/"), std::string::npos) << line;
      EXPECT_TRUE(Exists(opened.WorkingPath(file))) << line;
      // "frmEdit_2.frm" ends in "frm", upper-cased to "FRM", which finds "frx"; a module or
      // resource ending finds nothing and is skipped.
      const auto companion = companions.find(UpperCase(file.substr(file.size() - 3)));
      if (companion == companions.end()) continue;
      // ModulePath maps a working name back to its path under the user's project folder.
      const std::string user = opened.project.ProjectFolder + opened.ModulePath(file);
      // The stem keeps its dot: "frmEdit_2." plus "frx" gives "frmEdit_2.frx".
      const std::string stem = file.substr(0, file.size() - 3);
      // A companion stands in the copy exactly when one stands beside the user's module.
      EXPECT_EQ(Exists(opened.WorkingPath(stem + companion->second)),
                Exists(user.substr(0, user.size() - 3) + companion->second))
          << line;
    }
    // More than two named files, so the loop cannot pass by checking nothing.
    EXPECT_GT(named, 2) << project;
  }
  // The later form took the suffix _2, and its companion went with it; the first kept its own
  // name.
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/frmEdit_2.frx"), "two frx");
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/frmEdit.frx"), "one frx");
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/frmEdit_2.frm"),
            Crlf("VERSION 5.00\nBegin VB.Form frmEdit2\n   Icon = \"frmEdit_2.frx\":0000\n"
                 "   Picture = \"frmEdit_2.frx\":0A10\nEnd\nAttribute VB_Name = \"frmEdit2\"\n"));
}

// The user's own files, every one of them, are byte-identical after opening
// and a run of every stage the product has.
TEST_F(OpenProjectTest, UsersOwnFilesAreUntouchedByOpeningAndARun) {
  // Copied the same way as the fixtures, leaving out what an earlier run left in the source tree.
  testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples", temp / "examples");
  // The snapshot leaves out the working copies, since opening and running are expected to change
  // those.
  const auto before = testing::SnapshotTree(temp.Path(), "Clean_");
  for (const std::string& project :
       {Inventory("Inventory.vbp"), temp / "examples/Billing/Billing.vbp"}) {
    OpenProject(w, project);
    // Both projects are opened in the same window and run with the whole project and comment
    // removal selected.
    w.SetCheck(kEntireProject, 1);
    w.SetCheck(kRemoveComments, 1);
    ComDetectUnusedDeclarations_Click(w);
    EXPECT_TRUE(w.RunButtonEnabled()) << project;
  }
  // Every user file, across both projects, must be unchanged after opening and running.
  EXPECT_EQ(testing::SnapshotTree(temp.Path(), "Clean_"), before);
  // The shared module is copied into Billing's own working copy, and no working folder is made
  // next to the shared folder.
  EXPECT_TRUE(Exists(temp / "examples/Billing/Clean_Billing/Tools.bas"));
  EXPECT_FALSE(Exists(temp / "examples/Shared/Clean_Shared"));
}

// Every test copies the examples and the fixture projects this way: a run
// by hand in the source tree (scripts/run once did, the README's commands
// still may) leaves a working copy there, which a copy taken whole carried
// into the tests, whose own runs then met a folder they did not expect.
TEST(SourceCopies, LeaveOutWhatARunLeftInTheSourceTree) {
  // A source tree holding a working copy, its lock and a half-written temporary file from an
  // earlier run.
  testing::TempFolder temp;
  WriteFile(temp / "src/Billing/Billing.vbp", "Type=Exe\r\n");
  WriteFile(temp / "src/Billing/Clean_Billing/modTax.bas", "old\r\n");
  WriteFile(temp / "src/Billing/Clean_Billing/.tallowmere.lock", "");
  WriteFile(temp / "src/Billing/.tallowmere-12-3.tmp", "half");
  WriteFile(temp / "src/Shared/Tools.bas", "Attribute VB_Name = \"Tools\"\r\n");
  testing::CopySourceTree(temp / "src", temp / "copy");
  // Snapshot keys are paths relative to the copy, joined with the host's separator; only the two
  // user files remain.
  EXPECT_EQ(Names(testing::SnapshotTree(temp / "copy")),
            (Rows{std::string("Billing") + Separator() + "Billing.vbp",
                  std::string("Shared") + Separator() + "Tools.bas"}));
  EXPECT_FALSE(Exists(temp / "copy/Billing/Clean_Billing"));
}

TEST_F(OpenProjectTest, RelativeAbsoluteAndMissingEntries) {
  WriteFile(temp / "Elsewhere/Absolute.bas", Crlf("Attribute VB_Name = \"Absolute\"\n"));
  // The absolute entry is the temporary folder's own path, so its sort place depends on the host.
  const std::string vbp = SmallProject(
      "Module=Here; Here.bas\n"
      "Module=Up; ..\\Common\\Strings.bas\n"
      "Module=Absolute; " +
      (temp / "Elsewhere/Absolute.bas") +
      "\n"
      "Module=Gone; Gone.bas\n"
      "Module=Win; C:\\VB\\Win.bas\n");
  WriteFile(temp / "P/Here.bas", Crlf("Attribute VB_Name = \"Here\"\n"));
  OpenProject(w, vbp);
  // Messages come in the list's order, one per entry whose file is not found; on Linux the C: path
  // is not found either.
  EXPECT_EQ(MessageTexts(w), (Rows{"File not found: C:\\VB\\Win.bas", "File not found: Gone.bas"}));
  EXPECT_TRUE(w.Errors().empty());
  // The list sorts the entries as written: the temporary folder's path puts
  // the absolute one last on Linux, before "C:\VB" on Windows.
  EXPECT_EQ(w.ListModules().Rows(),
            kHostPathStyle == PathStyle::kWindows
                ? (Rows{"Strings.bas", "Absolute.bas", "Win.bas", "Gone.bas", "Here.bas"})
                : (Rows{"Strings.bas", "Win.bas", "Gone.bas", "Here.bas", "Absolute.bas"}));
  // Entries whose file is missing are not copied, but the folder-free ones and the absolute one
  // are.
  EXPECT_EQ(Names(testing::FolderFiles(temp / "P/Clean_P")),
            (Rows{".gitignore", ".tallowmere-run.txt", ".tallowmere.lock", "Absolute.bas", "Here.bas", "P.vbp", "P.vbw",
                  "Strings.bas"}));
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/Absolute.bas"), ReadFile(temp / "Elsewhere/Absolute.bas"));
  // Every entry is stripped to its bare name in the copied project file, missing ones included.
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/P.vbp"),
            Crlf("Type=Exe\nModule=Here; Here.bas\nModule=Up; Strings.bas\n"
                 "Module=Absolute; Absolute.bas\nModule=Gone; Gone.bas\nModule=Win; Win.bas\n"
                 "Name=\"P\"\n"));
  // Missing modules still leave the project ready to run.
  EXPECT_TRUE(w.RunButtonEnabled());
}

// The workspace file is each user's own and rarely kept with the project:
// the window opens without it and says so on its status line, with no box
// to click away (the command line keeps its message: test_cli_contract).
TEST_F(OpenProjectTest, MissingWorkspaceFileIsNotedAndTheProjectStillOpens) {
  // Only the workspace file is removed; the project file and modules stay.
  std::remove(Inventory("Inventory.vbw").c_str());
  OpenProject(w, Inventory("Inventory.vbp"));
  EXPECT_TRUE(w.Messages().empty());
  EXPECT_EQ(w.StatusText(),
            "Opened without a workspace file: Inventory.vbw is not beside the project.");
  EXPECT_EQ(w.StatusColor(), kDarkBlue);
  EXPECT_TRUE(w.Errors().empty());
  // The same nine rows as an open with the workspace file present.
  EXPECT_EQ(w.ListModules().Count(), 9);
  EXPECT_TRUE(w.RunButtonEnabled());
  EXPECT_EQ(w.Pointer(), MousePointer::kDefault);
}

// Companion data files follow their module whatever the case of either
// name; the new ending is always small letters; a missing one is no fault.
TEST_F(OpenProjectTest, CompanionsInAnyCase) {
  // Forms in mixed letter cases, one form with no companion, and a plain module that has a stray
  // frx beside it.
  const std::string vbp = SmallProject(
      "Form=FORM1.FRM\nForm=Form2.Frm\nForm=NoData.frm\nUserControl=ctlA.CTL\n"
      "PropertyPage=ppgA.PAG\nDesigner=dsrA.dsr\nModule=Plain; Plain.bas\n");
  // Plain.frx must not be copied: a standard module has no companion.
  const std::map<std::string, std::string> onDisk = {{"FORM1.FRM", "form 1"},
                                                     {"FORM1.frx", "\x01\x00frx"},
                                                     {"Form2.Frm", "form 2"},
                                                     {"form2.FRX", "\xFF frx 2"},
                                                     {"NoData.frm", "no data"},
                                                     {"ctlA.CTL", "control"},
                                                     {"ctlA.ctx", "\x00ctx"},
                                                     {"ppgA.PAG", "page"},
                                                     {"ppgA.pgx", "pgx"},
                                                     {"dsrA.dsr", "designer"},
                                                     {"dsrA.dsx", "dsx"},
                                                     {"Plain.bas", "plain"},
                                                     {"Plain.frx", "not a companion of a module"}};
  for (const auto& [name, bytes] : onDisk) WriteFile(temp / ("P/" + name), bytes);
  OpenProject(w, vbp);
  EXPECT_TRUE(w.Messages().empty());
  EXPECT_TRUE(w.Errors().empty());
  const auto working = testing::FolderFiles(temp / "P/Clean_P");
  // form2.FRX is copied as Form2.frx, the module's stem with a small-letter ending.
  EXPECT_EQ(Names(working),
            (Rows{".gitignore", ".tallowmere-run.txt", ".tallowmere.lock", "FORM1.FRM", "FORM1.frx", "Form2.Frm",
                  "Form2.frx", "NoData.frm", "P.vbp", "P.vbw", "Plain.bas", "ctlA.CTL", "ctlA.ctx",
                  "dsrA.dsr", "dsrA.dsx", "ppgA.PAG", "ppgA.pgx"}));
  // The companion's bytes are copied unchanged, including a byte of value 0xFF.
  EXPECT_EQ(working.at("Form2.frx"), "\xFF frx 2");
  EXPECT_EQ(working.at("ctlA.ctx"), onDisk.at("ctlA.ctx"));
}

// Entries that lead out of the project or name no file never write outside
// the working folder, whatever separator they use.
TEST_F(OpenProjectTest, EntriesNeverWriteOutsideTheWorkingFolder) {
  // User files outside the project folder that the entries below point at.
  WriteFile(temp / "Victim.bas", "the user's own module\r\n");
  WriteFile(temp / "Other/Victim2.bas", "another of the user's modules\r\n");
  WriteFile(temp / "P/Link.bas", "the project's Link.bas\r\n");
  // The first two entries lead out of the project but name real files, which are copied in under
  // bare names; "..", "Sub\" and "..\.." name no file.
  const std::string vbp = SmallProject(
      "Module=V; ..\\Victim.bas\nModule=V2; ../Other/Victim2.bas\nModule=Dot; ..\n"
      "Module=Trail; Sub\\\nForm=..\\..\nModule=L; Link.bas\n");
  // A link left in the working folder, pointing at one of the user's files.
  std::filesystem::create_directory(temp / "P/Clean_P");
  // Some hosts cannot make links without rights; the test is skipped there.
  if (!testing::MakeLink(temp / "Victim.bas", temp / "P/Clean_P/Link.bas")) {
    GTEST_SKIP() << "no links here";
  }
  // Taken after the link is made; the working copies are left out of the snapshot.
  const auto before = testing::SnapshotTree(temp.Path(), "Clean_");

  OpenProject(w, vbp);
  EXPECT_EQ(MessageTexts(w),
            (Rows{"File not found: ..", "File not found: ..\\..", "File not found: Sub\\"}));
  // Writing through the link would have changed Victim.bas; the unchanged snapshot shows the link
  // was not followed.
  EXPECT_EQ(testing::SnapshotTree(temp.Path(), "Clean_"), before);
  const auto working = testing::FolderFiles(temp / "P/Clean_P");
  EXPECT_EQ(Names(working), (Rows{".gitignore", ".tallowmere-run.txt", ".tallowmere.lock", "Link.bas", "P.vbp", "P.vbw",
                                  "Victim.bas", "Victim2.bas"}));
  // The link now holds a real copy of the project's Link.bas, not the user's Victim.bas.
  EXPECT_EQ(working.at("Link.bas"), "the project's Link.bas\r\n");
  EXPECT_EQ(working.at("Victim2.bas"), "another of the user's modules\r\n");
  EXPECT_TRUE(w.RunButtonEnabled());
}

TEST_F(OpenProjectTest, SourcesAreFoundWithoutRegardToCase) {
  // Both entries are spelled in another letter case than the files on disk.
  const std::string vbp =
      SmallProject("Module=Main; MODMAIN.BAS\nModule=Strings; ..\\COMMON\\strings.BAS\n");
  WriteFile(temp / "P/modMain.bas", "main\r\n");
  OpenProject(w, vbp);
  EXPECT_TRUE(w.Messages().empty());
  EXPECT_EQ(
      Names(testing::FolderFiles(temp / "P/Clean_P")),
      (Rows{".gitignore", ".tallowmere-run.txt", ".tallowmere.lock", "MODMAIN.BAS", "P.vbp", "P.vbw", "strings.BAS"}));
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/strings.BAS"), ReadFile(temp / "Common/Strings.bas"));
}

// Both modules stay: the later row's under a name of its own, which the
// copied project file gives, while findings still name the user's file.
// Names that differ only in letter case are one name on Windows.
TEST_F(OpenProjectTest, SameBareNameTwiceKeepsBothModules) {
  // Two modules share a bare name in different case, and the project's own Same_2.bas already
  // takes the first suffix.
  WriteFile(temp / "P/One/Same.bas", "one\r\n");
  WriteFile(temp / "P/Two/same.BAS", "two\r\n");
  WriteFile(temp / "P/Same_2.bas", "own\r\n");
  // One\Same.bas is named twice; the same source twice is no clash and gives no message.
  const std::string vbp = SmallProject(
      "Module=B; Two\\same.BAS\nModule=A; One\\Same.bas\nModule=C; Same_2.bas\n"
      "Module=A2; One\\Same.bas\n");
  OpenProject(w, vbp);
  // One\Same.bas sorts before Two\same.BAS and so keeps the bare name; _2 is taken by Same_2.bas,
  // so the later module becomes same_3.BAS, keeping its own stem and ending.
  EXPECT_EQ(MessageTexts(w),
            Rows{"Two modules have the same file name same.BAS; Two\\same.BAS is copied as "
                 "same_3.BAS."});
  EXPECT_EQ(w.ListModules().Rows(), (Rows{"Same.bas", "Same.bas", "Same_2.bas", "same_3.BAS"}));
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/Same.bas"), "one\r\n");
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/Same_2.bas"), "own\r\n");
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/same_3.BAS"), "two\r\n");
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/P.vbp"),
            Crlf("Type=Exe\nModule=B; same_3.BAS\nModule=A; Same.bas\nModule=C; Same_2.bas\n"
                 "Module=A2; Same.bas\nName=\"P\"\n"));
  // The renamed copy maps back to the user's file, with the host's separator.
  EXPECT_EQ(w.ModulePath("same_3.BAS"), std::filesystem::path("Two/same.BAS").make_preferred());
}

TEST_F(OpenProjectTest, OpeningTwiceReusesTheFolderAndReplacesTheCopies) {
  OpenProject(w, Inventory("Inventory.vbp"));
  // Kept to show that the second open writes the same project file.
  const std::string firstProjectCopy = ReadFile(Working("Inventory.vbp"));
  // A change made in the working copy by a run, an extra file of the user's in it, and an edit to
  // the source.
  WriteFile(Working("modMain.bas"), "changed by a run\r\n");
  WriteFile(Working("Notes.txt"), "the user's notes\r\n");
  WriteFile(Inventory("modMain.bas"), "edited by the user\r\n");
  OpenProject(w, Inventory("Inventory.vbp"));
  EXPECT_TRUE(w.Errors().empty());
  // The copy is replaced by the user's edited source, while the file that has no source stays.
  EXPECT_EQ(ReadFile(Working("modMain.bas")), "edited by the user\r\n");
  EXPECT_EQ(ReadFile(Working("Notes.txt")), "the user's notes\r\n");
  EXPECT_EQ(ReadFile(Working("Inventory.vbp")), firstProjectCopy);
  EXPECT_EQ(w.ListModules().Count(), 9);
}

TEST_F(OpenProjectTest, ProjectWithoutModulesOpensWithAnEmptyList) {
  // No entries between Type and Name.
  const std::string vbp = SmallProject("");
  OpenProject(w, vbp);
  EXPECT_TRUE(w.Messages().empty());
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(w.ListModules().Count(), 0);
  EXPECT_EQ(Names(testing::FolderFiles(temp / "P/Clean_P")),
            (Rows{".gitignore", ".tallowmere-run.txt", ".tallowmere.lock", "P.vbp", "P.vbw"}));
  // With nothing to strip, the copied project file equals the original.
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/P.vbp"), ReadFile(vbp));
  EXPECT_TRUE(w.RunButtonEnabled());
}

TEST_F(OpenProjectTest, RelativeProjectPathIsTakenFromTheCurrentFolder) {
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(temp.Path());
  // A relative path with a "." and a ".." step; it is taken from the current folder and
  // normalised.
  OpenProject(w, "./Common/../Inventory/Inventory.vbp");
  // The current folder is restored right after the open, before any check, so later tests do not
  // run inside the temporary folder.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(w.project.ProjectFilePath, Inventory("Inventory.vbp"));
  EXPECT_EQ(w.WorkingFolder(), temp / "Inventory/Clean_Inventory");
  EXPECT_TRUE(Exists(Working("Strings.bas")));
  EXPECT_TRUE(w.Errors().empty());
}

// --- failed opens ---------------------------------------------------------------

TEST_F(OpenProjectTest, WorkingFolderPathTakenByAFile) {
  // BoxLog records the boxes the window shows, in place of the silent view.
  testing::BoxLog boxes;
  w.SetView(boxes);
  // A file stands where the working folder would go.
  WriteFile(temp / "Inventory/Clean_Inventory", "not a folder\r\n");
  OpenProject(w, Inventory("Inventory.vbp"));
  // The box names the click procedure and the folder that could not be made.
  EXPECT_EQ(boxes.Texts(), (Rows{"Error 75 (Path/File access error) in procedure\r\n"
                                 "(ComOpenVBP_Click) of (frmTallowmere).\r\n"
                                 "Folder: " + temp / "Inventory/Clean_Inventory"}));
  // The file in the way is left as it was.
  EXPECT_EQ(ReadFile(temp / "Inventory/Clean_Inventory"), "not a folder\r\n");
  // The status keeps the opening text, now in dark red, and the window is left unable to run.
  EXPECT_EQ(w.StatusText(), "Opening the VB Project [Inventory.vbp].");
  EXPECT_EQ(w.StatusColor(), kDarkRed);
  EXPECT_EQ(w.Pointer(), MousePointer::kDefault);
  EXPECT_FALSE(w.RunButtonEnabled());
  EXPECT_FALSE(w.CheckEnabled(kCheckDim));
}

TEST_F(OpenProjectTest, EmptyProjectFileCannotBeReadWhole) {
  testing::BoxLog boxes;
  w.SetView(boxes);
  // An empty project file makes the read of its whole text fail.
  WriteFile(temp / "P/P.vbp", "");
  OpenProject(w, temp / "P/P.vbp");
  EXPECT_EQ(boxes.Texts(), (Rows{"Error 62 (Input past end of file) in procedure\r\n"
                                 "(ComOpenVBP_Click) of (frmTallowmere)."}));
  EXPECT_EQ(w.Pointer(), MousePointer::kDefault);
  EXPECT_FALSE(w.RunButtonEnabled());
  EXPECT_FALSE(w.CheckEnabled(kEntireProject));
  // The project file was copied into the working folder before the read failed.
  EXPECT_EQ(ReadFile(temp / "P/Clean_P/P.vbp"), "");
}

TEST_F(OpenProjectTest, CancelledDialogKeepsThePreviousProject) {
  OpenProject(w, Inventory("Inventory.vbp"));
  w.SetStatus("something", kDarkRed);
  // The dialog callback returns no path, as a cancelled dialog does.
  ComOpenVBP_Click(w, [] { return std::optional<std::string>(); });
  EXPECT_EQ(w.ListModules().Count(), 9);
  EXPECT_EQ(w.project.ProjectFolderName, "Inventory");
  EXPECT_TRUE(w.RunButtonEnabled());
  // Even a cancelled open clears the status line, while the project and list stay.
  EXPECT_EQ(w.StatusText(), "");
  EXPECT_EQ(w.Pointer(), MousePointer::kDefault);
  EXPECT_TRUE(w.Messages().empty());

  // With no project ever opened, cancelling from the menu leaves the run button disabled.
  SilentFrontEnd view2;
  FrmTallowmere fresh(view2);
  mnuFileOpenProject_Click(fresh, [] { return std::optional<std::string>(); });
  EXPECT_FALSE(fresh.RunButtonEnabled());
  EXPECT_EQ(fresh.Pointer(), MousePointer::kDefault);
}

// --- GetPath -----------------------------------------------------------------------

struct PathCase {
  // The project file's path as given to GetPath.
  const char* path;
  // The folder GetPath returns, with its trailing separator.
  const char* folder;
  // The name GetPath leaves in ProjectFolderName.
  const char* folderName;
};

class GetPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(GetPathTest, FolderAndFolderName) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  // Set beforehand so each case shows GetPath overwrites the name, even with an empty one.
  w.project.ProjectFolderName = "stale";
  EXPECT_EQ(GetPath(testing::FormRun(w), GetParam().path), GetParam().folder);
  EXPECT_EQ(w.project.ProjectFolderName, GetParam().folderName);
}

// The name is filled only when a separator stands before the folder: "Billing/P.vbp" gives the
// folder "Billing/" but no name, and "/P.vbp" gives "/" and no name.
INSTANTIATE_TEST_SUITE_P(
    Paths, GetPathTest,
    ::testing::Values(PathCase{"/work/Billing/Billing.vbp", "/work/Billing/", "Billing"},
                      PathCase{"/a/P.vbp", "/a/", "a"},
                      // The file system's root plays the drive's root.
                      PathCase{"/P.vbp", "/", ""}, PathCase{"P.vbp", "", ""},
                      PathCase{"Billing/P.vbp", "Billing/", ""},
                      PathCase{"/work/With Blank/\xC1rea.vbp", "/work/With Blank/", "With Blank"},
                      // A Windows path is one name on Linux.
                      kHostPathStyle == PathStyle::kWindows
                          ? PathCase{"C:\\Work\\P.vbp", "C:\\Work\\", "Work"}
                          : PathCase{"C:\\Work\\P.vbp", "", ""},
                      PathCase{"C:\\Work/Billing\\P.vbp",
                               kHostPathStyle == PathStyle::kWindows ? "C:\\Work/Billing\\"
                                                                     : "C:\\Work/",
                               kHostPathStyle == PathStyle::kWindows ? "Billing" : ""}));

// A project in the root has an empty folder name, so its working folder is called just "Clean_".
TEST(GetPathTest, ProjectInTheRootGetsTheWorkingFolderCleanUnderscore) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.project.ProjectFolder = GetPath(testing::FormRun(w), "/P.vbp");
  // Built the way opening builds it: "Clean_" plus the empty name gives "Clean_".
  w.project.CleanFolderName = "Clean_" + w.project.ProjectFolderName;
  EXPECT_EQ(w.WorkingFolder(), "/Clean_");
  EXPECT_EQ(w.WorkingPath("P.vbp"), std::string("/Clean_") + Separator() + "P.vbp");
}

}  // namespace
}  // namespace tallowmere
