// What the windows store of their Options menu's use rules (a procedure's
// own uses, the keep list) beside the options file, and the keep-list file
// as the command line and the windows read it alike.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "core/files/path_style.h"
#include "core/run/keep_list_file.h"
#include "core/run/use_rules_file.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::WriteFile;

TEST(UseRulesFile, LiesBesideTheOptionsFile) {
  const std::string folder = std::string("settings") + Separator();
  EXPECT_EQ(UseRulesPath(folder + "UserData.txt"), folder + "UseRules.txt");
  EXPECT_EQ(UseRulesPath("UserData.txt"), "UseRules.txt");
}

TEST(UseRulesFile, IsOneKeyedLineForEachOption) {
  EXPECT_EQ(UseRulesText({true, "C:\\Team\\keep.txt"}),
            "IgnoreSelfUses=1\r\nKeepList=C:\\Team\\keep.txt\r\n");
  EXPECT_EQ(UseRulesText({}), "IgnoreSelfUses=0\r\nKeepList=\r\n");
  // Written once chosen: a file of an earlier version stays as it was.
  EXPECT_EQ(UseRulesText({false, "", true}),
            "IgnoreSelfUses=0\r\nKeepList=\r\nIgnoreMissing=1\r\n");
  EXPECT_EQ(UseRulesText({false, "", false, CodeLayout::kStructured}),
            "IgnoreSelfUses=0\r\nKeepList=\r\nLayout=structured\r\n");
}

TEST(UseRulesFile, ReadsBackWhatItWrites) {
  for (const UseRules& rules :
       {UseRules{}, UseRules{true, ""}, UseRules{false, "/home/ana/keep list.txt"},
        UseRules{true, "C:\\Équipe\\keep.txt"}, UseRules{false, "", true},
        UseRules{true, "/k.txt", true}, UseRules{false, "", false, CodeLayout::kStructured}}) {
    EXPECT_EQ(ParseUseRules(UseRulesText(rules)), rules) << UseRulesText(rules);
  }
}

// A file a user edited by hand: other line breaks, keys in another case,
// lines it does not know, lines missing, the byte order mark of an editor
// that saved it as UTF-8.
TEST(UseRulesFile, ReadsAHandEditedFile) {
  EXPECT_EQ(ParseUseRules("\xEF\xBB\xBFIgnoreSelfUses=1\r\nKeepList=/k.txt\r\n"),
            (UseRules{true, "/k.txt"}));
  EXPECT_EQ(ParseUseRules("# mine\nkeeplist=/k.txt\nColour=red\nIGNORESELFUSES=1"),
            (UseRules{true, "/k.txt"}));
  EXPECT_EQ(ParseUseRules("IgnoreSelfUses=yes\r\n"), UseRules{});
  EXPECT_EQ(ParseUseRules("ignoremissing=1\n"), (UseRules{false, "", true}));
  EXPECT_EQ(ParseUseRules("layout=structured\n"),
            (UseRules{false, "", false, CodeLayout::kStructured}));
  EXPECT_EQ(ParseUseRules("Layout=tabs\n"), UseRules{});
  EXPECT_EQ(ParseUseRules("KeepList=/a.txt\r\n"), (UseRules{false, "/a.txt"}));
  EXPECT_EQ(ParseUseRules(""), UseRules{});
  EXPECT_EQ(ParseUseRules("\r\n\n=\r\nKeepList"), UseRules{});
}

TEST(UseRulesFile, NoFileGivesNeitherOption) {
  testing::TempFolder temp;
  EXPECT_EQ(ReadUseRules(temp / "UseRules.txt"), UseRules{});
}

// Someone who never chose leaves no file; once written, the file follows
// every later choice, back to neither option too.
TEST(UseRulesFile, IsWrittenOnlyOnceSomethingWasChosen) {
  testing::TempFolder temp;
  const std::string path = temp / "UseRules.txt";
  StoreUseRules(path, {});
  EXPECT_FALSE(Exists(path));

  const UseRules chosen{true, temp / "keep.txt"};
  StoreUseRules(path, chosen);
  EXPECT_EQ(ReadFile(path), UseRulesText(chosen));
  EXPECT_EQ(ReadUseRules(path), chosen);

  StoreUseRules(path, {});
  EXPECT_EQ(ReadFile(path), "IgnoreSelfUses=0\r\nKeepList=\r\n");
  EXPECT_EQ(ReadUseRules(path), UseRules{});
}

TEST(KeepListFile, GivesTheListItHolds) {
  testing::TempFolder temp;
  WriteFile(temp / "keep.txt", "# read by the reports\r\nmodApi.mSpare\r\nRefresh  # CallByName\r\n");
  auto read = ReadKeepListFile(temp / "keep.txt");
  ASSERT_TRUE(std::holds_alternative<KeepList>(read)) << std::get<std::string>(read);
  const KeepList& list = std::get<KeepList>(read);
  EXPECT_TRUE(list.Holds("modApi.bas", "MSPARE"));
  EXPECT_FALSE(list.Holds("modOther.bas", "mSpare"));
  EXPECT_TRUE(list.Holds("frmMain.frm", "Refresh"));
}

struct MarkedKeepCase {
  const char* text;  // after the byte order mark
  const char* module;
  const char* name;  // the first name the list holds
};

void PrintTo(const MarkedKeepCase& c, std::ostream* os) { *os << "[" << c.text << "]"; }

class MarkedKeepList : public ::testing::TestWithParam<MarkedKeepCase> {};

// Notepad begins a file saved as UTF-8 with a byte order mark: kept, it
// became part of the first name, which matched nothing, so --remove took
// out the declaration the user meant to keep.
TEST_P(MarkedKeepList, KeepsTheFirstName) {
  testing::TempFolder temp;
  WriteFile(temp / "keep.txt", std::string("\xEF\xBB\xBF") + GetParam().text);
  auto read = ReadKeepListFile(temp / "keep.txt");
  ASSERT_TRUE(std::holds_alternative<KeepList>(read)) << std::get<std::string>(read);
  EXPECT_TRUE(std::get<KeepList>(read).Holds(GetParam().module, GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(FirstLines, MarkedKeepList,
                         ::testing::Values(MarkedKeepCase{"Refresh\r\n", "frmMain.frm", "Refresh"},
                                           MarkedKeepCase{"modTax.LegacyRate\nmSpare\n",
                                                          "modTax.bas", "LEGACYRATE"},
                                           MarkedKeepCase{"mSpare", "modA.bas", "mSpare"}));

TEST(KeepListFile, AnEmptyFileKeepsNothing) {
  testing::TempFolder temp;
  WriteFile(temp / "keep.txt", "");
  auto read = ReadKeepListFile(temp / "keep.txt");
  ASSERT_TRUE(std::holds_alternative<KeepList>(read));
  EXPECT_TRUE(std::get<KeepList>(read).Empty());
}

// The message names the file and the line, as the command line prints it.
TEST(KeepListFile, ALineThatIsNoNameIsRefusedWithTheFileAndLine) {
  testing::TempFolder temp;
  const std::string path = temp / "keep.txt";
  WriteFile(path, "mSpare\nthe reports\n");
  auto read = ReadKeepListFile(path);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read),
            path + ": line 2: \"the reports\" is not a name (Name or Module.Name, one a line)");
}

TEST(KeepListFile, AFileThatCannotBeReadIsRefusedWithTheCause) {
  testing::TempFolder temp;
  for (const std::string& path : {temp / "gone.txt", temp.Path()}) {
    auto read = ReadKeepListFile(path);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << path;
    const std::string& message = std::get<std::string>(read);
    EXPECT_EQ(message.rfind("cannot read " + path + ": ", 0), 0u) << message;
    EXPECT_GT(message.size(), ("cannot read " + path + ": ").size()) << message;
  }
}

}  // namespace
}  // namespace tallowmere
