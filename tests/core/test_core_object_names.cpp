#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "core/prepare/object_names.h"
#include "core/stage_api/stage_events.h"
#include "support/form_run.h"
#include "core/steps/step_events.h"

namespace tallowmere {
namespace {

struct HeaderCase {
  const char* name;
  std::vector<std::string> lines;    // given to CheckObject in turn
  std::vector<std::string> objects;  // the module's objects afterwards
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class CheckObjectTable : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(CheckObjectTable, CollectsTheNames) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  testing::FormRun run(w);
  StepEvents events(run);
  RowTable objects;
  for (const std::string& line : GetParam().lines) CheckObject(objects, line, events);
  EXPECT_EQ(objects.Rows(), GetParam().objects);
  EXPECT_TRUE(w.Errors().empty());
}

std::string CaseName(const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Lines, CheckObjectTable,
    ::testing::Values(
        HeaderCase{"FormAndControls",
                   {"Begin VB.Form frmMain ", "   Begin VB.CommandButton cmdOK ", "   End",
                    "   Begin VB.CommandButton cmdOK ", "End"},
                   {"frmMain", "cmdOK"}},
        // Every MDI form line adds "MDIForm" again.
        HeaderCase{"MDIForm",
                   {"Begin VB.MDIForm MDIForm1 ", "Begin VB.MDIForm MDIForm1 "},
                   {"MDIForm", "MDIForm"}},
        HeaderCase{"PropertyBlocksAddNothing",
                   {"   BeginProperty Font ", "      Name = \"Tahoma\"", "   EndProperty"},
                   {}},
        // Of two trailing blanks only one ends the name, which is then empty.
        HeaderCase{"TwoTrailingBlanks", {"Begin VB.Label lblTotal  "}, {""}},
        HeaderCase{"EmptyEntryOnce", {"Begin  ", "Begin  "}, {""}},
        HeaderCase{"NoBlankLeft", {"Begin "}, {}},
        // A WithEvents line in the header gives its last word: the type.
        HeaderCase{"WithEventsTakesTheLastWord",
                   {"Private WithEvents mTimer As CTimer", "Public WithEvents Grid As ucGrid "},
                   {"CTimer", "ucGrid"}},
        HeaderCase{"CaseMatters",
                   {"begin VB.Label lblA ", "Begin VB.Label LBLB", "Begin VB.Label lblb"},
                   {"LBLB", "lblb"}}),
    CaseName);

struct EventCase {
  std::vector<std::string> objects;
  std::string name;
  bool isEvent;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class IsEventTable : public ::testing::TestWithParam<EventCase> {};

TEST_P(IsEventTable, MatchesInAnyLetterCase) {
  EXPECT_EQ(IsEvent(GetParam().objects, GetParam().name), GetParam().isEvent);
}

const std::vector<std::string> kForm = {"Form", "cmdOK"};

INSTANTIATE_TEST_SUITE_P(
    Names, IsEventTable,
    ::testing::Values(EventCase{kForm, "Form_Load", true}, EventCase{kForm, "cmdOK_Click", true},
                      EventCase{kForm, "CMDOK_GotFocus", true}, EventCase{kForm, "MyFormat", true},
                      EventCase{kForm, "SortList", false}, EventCase{{}, "Form_Load", false},
                      EventCase{{}, "", false}, EventCase{{"Form", ""}, "SortList", true},
                      EventCase{{"UserControl"}, "usercontrol_Resize", true},
                      EventCase{{"cmdOKAY"}, "cmdOK_Click", false},
                      // Windows-1252 letters: É (0xC9) and é (0xE9), Ÿ (0x9F) and
                      // ÿ (0xFF), Š (0x8A) and š (0x9A).
                      EventCase{{"lbl\xC9tat"}, "LBL\xE9TAT_Change", true},
                      EventCase{{"pic\xFF"}, "PIC\x9F_Paint", true},
                      EventCase{{"\x9Akala"}, "\x8AKALA_Click", true},
                      EventCase{{"lbl\xC9tat"}, "lblEtat_Change", false},
                      // The division sign has no case partner.
                      EventCase{{"a\xF7"}, "A\xD7_Click", false}));

TEST(WithEventsObjects, AddTheVariableNameOnce) {
  RowTable objects;
  for (const char* line : {"Private WithEvents mTimer As CTimer", "Public WithEvents Invoice",
                           "Dim WithEvents mRates As clsRates",
                           "    Private WithEvents mTimer As X", "Private mWithEvents As Long",
                           "Friend WithEvents mNo As X"}) {
    AddWithEventsObject(objects, line);
  }
  EXPECT_EQ(objects.Rows(), (std::vector<std::string>{"mTimer", "Invoice", "mRates"}));
}

struct WithEventsCase {
  const char* line;
  std::vector<std::string> objects;  // what the line adds to an empty table
};

void PrintTo(const WithEventsCase& c, std::ostream* os) { *os << "[" << c.line << "]"; }

class WithEventsTable : public ::testing::TestWithParam<WithEventsCase> {};

// VB takes tabs and runs of blanks between the words for one blank; a name
// missed leaves the handlers to be judged as unused procedures, and an empty
// name would make every procedure of the module a handler.
TEST_P(WithEventsTable, ReadsTheWordsAsVbDoes) {
  RowTable objects;
  AddWithEventsObject(objects, GetParam().line);
  EXPECT_EQ(objects.Rows(), GetParam().objects);
}

INSTANTIATE_TEST_SUITE_P(
    Spacing, WithEventsTable,
    ::testing::Values(WithEventsCase{"\tPrivate WithEvents mTimer As CTimer", {"mTimer"}},
                      WithEventsCase{" \t Public WithEvents Grid As ucGrid", {"Grid"}},
                      WithEventsCase{"Private WithEvents  mTimer As CTimer", {"mTimer"}},
                      WithEventsCase{"Private WithEvents\tmTimer\tAs CTimer", {"mTimer"}},
                      WithEventsCase{"Private  WithEvents mTimer As CTimer", {"mTimer"}},
                      WithEventsCase{"Dim\tWithEvents mRates As clsRates", {"mRates"}},
                      WithEventsCase{"Private WithEvents  ", {}},
                      WithEventsCase{"Private WithEvents", {}},
                      WithEventsCase{"\t", {}}, WithEventsCase{"", {}},
                      WithEventsCase{"Private WithEventsX As Long", {}}));

}  // namespace
}  // namespace tallowmere
