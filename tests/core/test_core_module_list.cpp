// Reading the module list out of a project file, and the list's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/failure.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/module_list.h"
#include "core/project/project_file.h"
#include "core/run/module_names.h"
#include "support/temp_folder.h"
#include "support/form_run.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using Rows = std::vector<std::string>;

class ModulesNames : public ::testing::Test {
 protected:
  void Read(const std::string& vbpText) {
    testing::WriteFile(temp / "P.vbp", vbpText);
    GetModulesNames(testing::FormRun(w), temp / "P.vbp");
  }
  testing::TempFolder temp;
  SilentFrontEnd view;
  FrmTallowmere w{view};
};

// Sub Main is used only when the program starts there.
TEST(ProjectStartup, IsReadFromTheStartupLineInAnyLetterCase) {
  const std::vector<std::pair<std::string, Startup>> cases = {
      {"Type=Exe\r\nStartup=\"Sub Main\"\r\n", Startup::kSubMain},
      {"Type=Exe\nstartup=\"sub main\"\n", Startup::kSubMain},
      {"STARTUP=\"SUB MAIN\"", Startup::kSubMain},
      {"Type=Exe\r\nStartup=\"frmMain\"\r\n", Startup::kOther},
      {"Type=OleDll\r\nStartup=\"(None)\"\r\n", Startup::kOther},
      {"Type=Exe\r\nStartup=\"Sub MainForm\"\r\n", Startup::kOther},
      {"Type=Exe\r\nForm=frmMain.frm\r\n", Startup::kNotSaid},
      {"Type=Exe\r\nName=\"Startup=Sub Main\"\r\n", Startup::kNotSaid},
      {"", Startup::kNotSaid},
  };
  for (const auto& [text, startup] : cases) EXPECT_EQ(StartupOf(text), startup) << text;
}

TEST_F(ModulesNames, SevenKeysNameModulesAndEveryOtherLineIsIgnored) {
  Read(
      Crlf("Type=Exe\n"
           "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\Windows\\System32\\"
           "stdole2.tlb#OLE Automation\n"
           "Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX\n"
           "Form=frmMain.frm\n"
           "Module=modMain; modMain.bas\n"
           "Class=CCustomer; Classes\\CCustomer.cls\n"
           "UserControl=ctlGauge.ctl\n"
           "PropertyPage=ppgGauge.pag\n"
           "Designer=dsrReport.Dsr\n"
           "UserDocument=docHelp.dob\n"
           "ResFile32=\"Billing.res\"\n"
           "form=lower.frm\n"
           "MODULE=Upper; Upper.bas\n"
           " Form=indented.frm\n"
           "Startup=\"frmMain\"\n"
           "IconForm=\"frmMain\"\n"
           "Name=\"Billing\"\n"
           "\n"
           "[MS Transaction Server]\n"
           "AutoRefresh=1\n"));
  EXPECT_EQ(w.ListModules().Rows(),
            (Rows{"Classes\\CCustomer.cls", "ctlGauge.ctl", "docHelp.dob", "dsrReport.Dsr",
                  "frmMain.frm", "modMain.bas", "ppgGauge.pag"}));
  EXPECT_EQ(w.ListModules().Selected(), -1);
  EXPECT_EQ(w.ProgressValue(), 0);
  EXPECT_EQ(w.Caption(), "Tallowmere");
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(ModulesNames, ValuesAreTakenAsTheyStand) {
  Read(
      Crlf("Form=\n"                              // an empty row
           "Module=Tools.bas\n"                   // no "; ": the line less its first character
           "Class=CParser;CParser.cls\n"          // likewise
           "Form= frmSpaced.frm \n"               // blanks kept
           "Module=Helpers; \"Quoted.bas\"\n"     // quotes kept
           "Form=a=b.frm\n"                       // after the first "="
           "Module=Twice; One.bas; Two.bas\n"));  // after the first "; "
  EXPECT_EQ(w.ListModules().Rows(),
            (Rows{"", "a=b.frm", " frmSpaced.frm ", "lass=CParser;CParser.cls", "odule=Tools.bas",
                  "One.bas; Two.bas", "\"Quoted.bas\""}));
}

TEST_F(ModulesNames, LoneLineFeedsEndLinesAndTheLastLineNeedsNoTerminator) {
  Read("Form=frmA.frm\nModule=B; modB.bas\r\nClass=C; C.cls");
  EXPECT_EQ(w.ListModules().Rows(), (Rows{"C.cls", "frmA.frm", "modB.bas"}));
}

TEST_F(ModulesNames, OneRecognisedLineIsSelectedWithItsClickHandling) {
  w.ApplyFirstStartDefaults();
  w.state.ModuleIndex = 4;
  Read(Crlf("Type=Exe\nModule=modMain; modMain.bas\nName=\"One\"\n"));
  EXPECT_EQ(w.ListModules().Selected(), 0);
  EXPECT_EQ(w.state.ModuleIndex, 0);
}

TEST_F(ModulesNames, NoRecognisedLineLeavesAnEmptyListWithNothingSelected) {
  w.EditModules().AddItem("Old.bas");
  w.SelectRow(0);
  Read(Crlf("Type=Exe\nName=\"Empty\"\n"));
  EXPECT_EQ(w.ListModules().Count(), 0);
  EXPECT_EQ(w.ListModules().Selected(), -1);
}

TEST_F(ModulesNames, MissingProjectFileShowsTheBoxAndLeavesTheProgress) {
  w.EditModules().AddItem("Old.bas");
  w.SetProgressBar(10, 3);
  GetModulesNames(testing::FormRun(w), temp / "Missing.vbp");
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "GetModulesNames");
  EXPECT_EQ(w.Errors()[0].number, 53);
  EXPECT_EQ(w.Errors()[0].description, "File not found");
  EXPECT_EQ(w.ListModules().Count(), 0);  // cleared before the failure
  EXPECT_EQ(w.Caption(), "Tallowmere - 30 %");
}

TEST_F(ModulesNames, TooManyRowsKeepsTheRowsAddedBeforeTheOverflow) {
  std::string text;
  for (int i = 0; i < kMaxRows + 5; ++i) text += "Module=M; M" + std::to_string(i) + ".bas\r\n";
  Read(text);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "GetModulesNames");
  EXPECT_EQ(w.Errors()[0].number, 6);
  EXPECT_EQ(w.ListModules().Count(), kMaxRows);
  EXPECT_NE(w.Caption(), "Tallowmere");  // no reset after a failure
}

// Many entries in no order, equal and case-different names among them, come
// out as the list takes them one at a time, however often the window looked.
TEST_F(ModulesNames, AProjectOfManyModulesIsListedAsOneAtATime) {
  std::string text;
  ModuleList oneByOne;
  for (int i = 0; i < 3000; ++i) {
    const int n = (i * 7919) % 1000;
    const std::string name = (i % 3 == 0 ? "MOD" : "mod") + std::to_string(n) + ".bas";
    text += (i % 2 == 0 ? "Module=M; " : "Class=C; ") + name + "\r\n";
    oneByOne.AddItem(name);
  }
  Read(text);
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(w.ListModules().Rows(), oneByOne.Rows());
  EXPECT_EQ(ReadModuleList(text).Rows(), oneByOne.Rows());
}

// --- the list's order --------------------------------------------------------

struct SortCase {
  const char* name;
  Rows added;
  Rows expected;
};

void PrintTo(const SortCase& sortCase, std::ostream* out) { *out << sortCase.name; }

class ModuleListOrder : public ::testing::TestWithParam<SortCase> {};

TEST_P(ModuleListOrder, RowsTakeTheirPlaces) {
  ModuleList list;
  for (const auto& row : GetParam().added) list.AddItem(row);
  EXPECT_EQ(list.Rows(), GetParam().expected);
}

// Half the rows listed, the other half added together: the same places.
TEST_P(ModuleListOrder, RowsAddedTogetherTakeTheSamePlaces) {
  const Rows& added = GetParam().added;
  const auto half = static_cast<std::ptrdiff_t>(added.size() / 2);
  ModuleList list;
  for (auto row = added.begin(); row != added.begin() + half; ++row) list.AddItem(*row);
  list.AddItems(Rows(added.begin() + half, added.end()));
  EXPECT_EQ(list.Rows(), GetParam().expected);
  ModuleList together;
  together.AddItems(added);
  EXPECT_EQ(together.Rows(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Collation, ModuleListOrder,
    ::testing::Values(
        // Folder parts and punctuation do not count: only letters and digits.
        SortCase{"FolderPartsSortByTheirLetters",
                 {"frmMain.frm", "..\\Shared\\Tools.bas", "CParser.cls"},
                 {"CParser.cls", "frmMain.frm", "..\\Shared\\Tools.bas"}},
        SortCase{"CaseIsIgnored",
                 {"zeta.bas", "Alpha.bas", "beta.cls", "BETA.bas"},
                 {"Alpha.bas", "BETA.bas", "beta.cls", "zeta.bas"}},
        // Rows equal but for case stay next to each other in the order added.
        SortCase{"CaseDuplicatesAdjacentInInsertionOrder",
                 {"Module1.bas", "Form1.frm", "MODULE1.BAS", "module1.bas", "Zed.bas"},
                 {"Form1.frm", "Module1.bas", "MODULE1.BAS", "module1.bas", "Zed.bas"}},
        // Equal letters and digits: the whole row lower-cased decides.
        SortCase{"PunctuationBreaksTies",
                 {"ab.bas", "a_b.bas", "a-b.bas"},
                 {"a-b.bas", "a_b.bas", "ab.bas"}},
        // The dot does not count either, so Mod2.bas sorts before mod.bas.
        SortCase{"DigitsBeforeLetters",
                 {"mod.bas", "1st.bas", "Mod2.bas"},
                 {"1st.bas", "Mod2.bas", "mod.bas"}},
        // Windows-1252 letters fold too: \xC9 and \xE9 are the same letter.
        SortCase{"Windows1252LettersFold",
                 {"\xC9tat.bas", "Zed.bas", "\xE9tat.bas"},
                 {"Zed.bas", "\xC9tat.bas", "\xE9tat.bas"}},
        SortCase{"EmptyRowFirst", {"A.bas", "", "..\\"}, {"", "..\\", "A.bas"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModuleListOrder, AddingKeepsTheSelectionOnItsRow) {
  ModuleList list;
  list.AddItem("b.bas");
  list.SetSelected(0);
  list.AddItem("a.bas");
  EXPECT_EQ(list.Selected(), 1);
  EXPECT_EQ(list.Row(list.Selected()), "b.bas");
}

TEST(ModuleListOrder, AddingTogetherKeepsTheSelectionOnItsRow) {
  ModuleList list;
  list.AddItems({"b.bas", "d.bas"});
  list.SetSelected(1);
  list.AddItems({"e.bas", "a.bas", "D.BAS", "c.bas"});
  EXPECT_EQ(list.Rows(), (Rows{"a.bas", "b.bas", "c.bas", "d.bas", "D.BAS", "e.bas"}));
  EXPECT_EQ(list.Row(list.Selected()), "d.bas");
}

// Rows beyond the list's room: those given first are taken, then the
// overflow, as AddItem one at a time would raise it.
TEST(ModuleListOrder, AddingTogetherPastTheLastRowTakesTheFirstRowsGiven) {
  ModuleList list;
  Rows rows;
  // Appended, not a literal in front of a temporary: GCC 12 warns of a false
  // overlap there in the Windows build.
  for (int i = 0; i < kMaxRows - 1; ++i) {
    rows.push_back(std::string("M").append(std::to_string(i)).append(".bas"));
  }
  list.AddItems(rows);
  try {
    list.AddItems({"z.bas", "a.bas"});
    FAIL() << "no overflow";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Number(), 6);
  }
  EXPECT_EQ(list.Count(), kMaxRows);
  EXPECT_EQ(list.Rows().back(), "z.bas");
}

}  // namespace
}  // namespace tallowmere
