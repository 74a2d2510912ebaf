/*
 * Checks the stage that judges a module's Public declarations against the rest of the project.
 * Each test writes modules through the AnalysisTest helpers and runs SearchPublic, or
 * SearchPublicText through Analyse, on one of them. It then compares the module's text as written
 * back, the totals in w.state, the findings and the status texts the view recorded. PublicAnalysis
 * tests run twice, with literal counting off and then on, and both modes share the same
 * expectations except one check in the last view test. The parameterised suites after them each
 * table the cases of one rule, from qualified uses to the project's startup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "analysis_helpers.h"
#include "core/analysis/marks.h"
#include "core/analysis/public_analysis.h"
#include "core/steps/public_step.h"
#include "support/form_run.h"
#include "core/steps/step_events.h"

namespace tallowmere {
namespace {

using namespace testing_analysis;

// The bool parameter is the literal-counting switch. Every TEST_P of this fixture runs once with
// it off and once with it on (see the instantiation at the end of the suite).
class PublicAnalysis : public AnalysisTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The base SetUp must run first. Setting w.literalCounting afterwards makes SearchPublic, which
  // reads its settings through w, count in the mode of this instance.
  void SetUp() override {
    AnalysisTest::SetUp();
    w.literalCounting = GetParam();
  }
  // The module's analysis as its stage runs it, with what it returns.
  std::optional<AnalysisResult> Analyse(const std::string& fileName) {
    // Analyse builds its own AnalysisInput instead of going through w. The counting mode must
    // therefore be set on the input too, or the two entry points would count differently within
    // one instance.
    AnalysisInput input = InputFor(fileName, {});
    input.literalCounting = GetParam();
    testing::FormRun run(w);
    // The other modules are taken from the working folder. The scanned module's name is passed
    // along with the FormRun that events and files go through.
    WorkingFolderModules others(run, fileName);
    StepEvents events(run);
    // The result is optional. The tests that use it assert it has a value before reading
    // declarations or counts.
    return SearchPublicText(Get(fileName), input, others, events);
  }
  // Three fixture modules, of which only modGlobals.bas is the scanned one. The form and the class
  // supply the outside uses, and the tests check that both come back unchanged.
  void LedgerProject() {
    AddModule("modGlobals.bas", Fixture("public_globals.bas"));
    AddModule("frmMain.frm", Fixture("public_main.frm"));
    AddModule("CInvoice.cls", Fixture("public_invoice.cls"));
  }
};

// Of modGlobals' 14 declarations, 5 become Private. That leaves the PublicTotal of 9, which counts
// the 6 marked unused; the labels show the same three numbers as text.
TEST_P(PublicAnalysis, JudgesEachDeclarationAgainstTheWholeProject) {
  LedgerProject();
  // The FormRun is a temporary built on w. Everything the stage reports lands in w or the
  // fixture's view, which is where the checks below read it.
  SearchPublic(testing::FormRun(w), "modGlobals.bas", objects);
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(Get("modGlobals.bas"), Fixture("public_globals.marked.bas"));
  EXPECT_EQ(w.state.PublicTotal, 9);
  EXPECT_EQ(w.state.PrivateTotal, 5);
  EXPECT_EQ(w.state.PublicUnused, 6);
  EXPECT_EQ(w.LabelText(kLabPublic), "9");
  EXPECT_EQ(w.LabelText(kLabPrivate), "5");
  EXPECT_EQ(w.LabelText(kLabUnusedPublic), "6");
  // The other modules are only read.
  EXPECT_EQ(Get("frmMain.frm"), Fixture("public_main.frm"));
  EXPECT_EQ(Get("CInvoice.cls"), Fixture("public_invoice.cls"));
}

// The findings come in the module's line order. Only the 4 rows whose scope word changed say "made
// private"; the 6 unused ones match PublicUnused.
TEST_P(PublicAnalysis, FindingsNameKindVerdictAndLine) {
  LedgerProject();
  SearchPublic(testing::FormRun(w), "modGlobals.bas", objects);
  struct Expected {
    const char* name;
    int line;
    const char* kind;
    const char* verdict;
  };
  // Counting as 4 made private plus 6 unused, these ten findings stand against result counts of 5
  // and 6. The difference is the Static variable the following comment describes.
  const std::vector<Expected> expected = {
      {"gUserName", 5, "Public", "made private"}, {"APP_TITLE", 6, "Public", "made private"},
      {"gLegacyFlag", 7, "Public", "unused"},     {"GetTickCount", 8, "Public", "unused"},
      {"mTimeout", 9, "Public", "made private"},  {"TAddress", 11, "Public", "unused"},
      {"Greeting", 22, "Public", "made private"}, {"Timeout", 26, "Public", "unused"},
      {"Legacy", 30, "Public", "unused"},         {"lastTick", 36, "Static", "unused"},
  };
  // The Static calls at 35 counts as made private, but its row has no scope
  // word to change, so no finding says so.
  ASSERT_EQ(w.findings.size(), expected.size());
  // Each finding names the scanned module. None is removed, because the remove option is off in
  // this test.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(w.findings[i].module, "modGlobals.bas");
    EXPECT_EQ(w.findings[i].name, expected[i].name);
    EXPECT_EQ(w.findings[i].line, expected[i].line) << expected[i].name;
    EXPECT_EQ(w.findings[i].kind, expected[i].kind) << expected[i].name;
    EXPECT_EQ(w.findings[i].verdict, expected[i].verdict) << expected[i].name;
    EXPECT_FALSE(w.findings[i].removed);
  }
}

// Declarations holds four parallel vectors with one entry per declaration, so index i names the
// same declaration in each. gConn, for example, is declared on row 3, used 3 times in its own
// module and 2 times in the others.
TEST_P(PublicAnalysis, CountsOwnAndOtherUses) {
  LedgerProject();
  const auto result = Analyse("modGlobals.bas");
  ASSERT_TRUE(result.has_value());
  const Declarations& declared = result->declarations;
  ASSERT_EQ(declared.names.size(), 14u);
  ASSERT_EQ(declared.rows.size(), 14u);
  ASSERT_EQ(declared.ownUses.size(), 14u);
  ASSERT_EQ(declared.uses.size(), 14u);
  EXPECT_EQ(declared.names[0], "gConn");
  EXPECT_EQ(declared.rows[0], 3);
  EXPECT_EQ(declared.ownUses[0], 3);
  EXPECT_EQ(declared.uses[0], 2);
  EXPECT_EQ(declared.names[11], "Tick");
  EXPECT_EQ(declared.ownUses[11], 1);
  EXPECT_EQ(declared.uses[11], 1);
  // The declared count equals the length of the vectors (14). madePrivate and unused match the 5
  // and 6 of the whole-project test.
  EXPECT_EQ(result->declared, 14);
  EXPECT_EQ(result->madePrivate, 5);
  EXPECT_EQ(result->unused, 6);
  EXPECT_TRUE(w.Errors().empty());
}

TEST_P(PublicAnalysis, RemovesEveryModuleMark) {
  // SetRemove must come before the modules are added and scanned. With it on, unused blocks are
  // deleted instead of marked, giving the .removed fixture.
  SetRemove(true);
  LedgerProject();
  SearchPublic(testing::FormRun(w), "modGlobals.bas", objects);
  EXPECT_EQ(Get("modGlobals.bas"), Fixture("public_globals.removed.bas"));
  for (const auto& finding : w.findings) {
    // Only unused findings carry removed. Declarations made Private stay in the text with their
    // new scope word.
    EXPECT_EQ(finding.removed, finding.verdict == "unused") << finding.name;
  }
}

TEST_P(PublicAnalysis, NamesEachOtherModuleInTheStatusLine) {
  LedgerProject();
  SearchPublic(testing::FormRun(w), "modGlobals.bas", objects);
  // One status per other entry of the module list, in list order. The scanned module itself gets
  // no status line.
  const std::vector<std::string> expected = {
      "Scanning [CInvoice.cls]\r\nfor the usage of Public declarations made in [modGlobals.bas].",
      "Scanning [frmMain.frm]\r\nfor the usage of Public declarations made in [modGlobals.bas].",
  };
  EXPECT_EQ(view.statuses, expected);
  // After the stage the status keeps the scanning colour. Nothing here sets the blue "Done." text
  // the whole-project run shows.
  EXPECT_EQ(w.StatusColor(), kDarkRed);
  // The last of the 14 declarations is reported as 13 done.
  EXPECT_EQ(w.ProgressValue(), 93);
  // The caption repeats the same percentage as the progress value.
  EXPECT_EQ(w.Caption(), "Tallowmere - 93 %");
}

// The status line names each pair as it is scanned; a view that asks for
// every text gets them all, in order, and one that asks only after the
// stage still gets the last pair's, though the module list has changed.
TEST_P(PublicAnalysis, EveryPairIsNamedInOrderAndTheLastOutlivesTheStage) {
  LedgerProject();
  // modTax is scanned as one of the others in the first and third runs. It also has a declaration
  // of its own for the second run.
  AddModule("modTax.bas",
            Crlf({"Public Rate As Double", "Sub Apply()", "    Rate = gConn", "End Sub"}));
  // Once AddModule has listed modTax, this second AddItem puts it on the list twice. The CInvoice
  // and modGlobals runs then name it twice, while the modTax run skips both copies as its own.
  w.EditModules().AddItem("modTax.bas");  // listed twice: scanned twice
  const std::string suffix = "\r\nfor the usage of Public declarations made in [";
  const std::vector<std::pair<const char*, std::vector<const char*>>> runs = {
      {"CInvoice.cls", {"frmMain.frm", "modGlobals.bas", "modTax.bas", "modTax.bas"}},
      {"modTax.bas", {"CInvoice.cls", "frmMain.frm", "modGlobals.bas"}},
      {"modGlobals.bas", {"CInvoice.cls", "frmMain.frm", "modTax.bas", "modTax.bas"}},
  };
  for (const auto& [module, others] : runs) {
    // Statuses collect across calls, so each run in the loop starts from an empty record.
    view.statuses.clear();
    SearchPublic(testing::FormRun(w), module, objects);
    std::vector<std::string> expected;
    for (const char* other : others) {
      expected.push_back(std::string("Scanning [") + other + "]" + suffix + module + "].");
    }
    EXPECT_EQ(view.statuses, expected) << module;
    // The status is still a scanning text after the stage, since nothing has set a final text yet.
    EXPECT_TRUE(w.StatusIsScanning());
    // With a view that asks for nothing during the stage, the status text must still be set by the
    // stage itself.
    SilentFrontEnd quiet;  // asks for no text while the stage runs
    w.SetView(quiet);
    SearchPublic(testing::FormRun(w), module, objects);
    w.SetView(view);
    // Adding modZ.bas after the run changes the list. The status must still read the last pair of
    // the run, so the text cannot depend on the list as it stands when it is read.
    w.EditModules().AddItem("modZ.bas");
    EXPECT_EQ(w.StatusText(), expected.back()) << module;
    // The list is restored to its five rows, modTax twice, so the next run of the loop sees the
    // same list as the first.
    w.EditModules().Clear();
    for (const char* row :
         {"CInvoice.cls", "frmMain.frm", "modGlobals.bas", "modTax.bas", "modTax.bas"}) {
      w.EditModules().AddItem(row);
    }
  }
  EXPECT_TRUE(w.Errors().empty());
  // Any text other than a scanning one ends the scanning state, here the final blue "All done.".
  w.SetStatus("All done.", kDarkBlue);
  EXPECT_FALSE(w.StatusIsScanning());
}

TEST_P(PublicAnalysis, AModuleWithoutDeclarationsReadsNoOtherModule) {
  // With no Public declaration to judge, no other module is read. The missing modGone.bas
  // therefore causes no error 53.
  AddModule("modPlain.bas", "Option Explicit\r\nPrivate Sub Go()\r\nEnd Sub");
  AddModule("modGone.bas", "");
  std::filesystem::remove(Working("modGone.bas"));
  SearchPublic(testing::FormRun(w), "modPlain.bas", objects);
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_TRUE(view.statuses.empty());
  // The text comes back with a CRLF after its last row, which the input lacked.
  EXPECT_EQ(Get("modPlain.bas"), "Option Explicit\r\nPrivate Sub Go()\r\nEnd Sub\r\n");
}

TEST_P(PublicAnalysis, AnEmptyModuleIsWrittenBackEmpty) {
  // An empty module is written back with nothing added, unlike the trailing CRLF that a non-empty
  // module gains.
  AddModule("modEmpty.bas", "");
  SearchPublic(testing::FormRun(w), "modEmpty.bas", objects);
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(Get("modEmpty.bas"), "");
}

TEST_P(PublicAnalysis, ASingleModuleMakesPrivateOrMarks) {
  // gA is used only in its own module, so it becomes Private. gB is used nowhere, so its row gets
  // the unused mark in front of it.
  AddModule("modOnly.bas", Crlf({"Public gA As Long", "Public gB As Long", "Sub Main()",
                                 "    gA = 1", "End Sub"}));
  SearchPublic(testing::FormRun(w), "modOnly.bas", objects);
  EXPECT_EQ(Get("modOnly.bas"), Crlf({"Private gA As Long", "'~~Unused~~ |Public gB As Long",
                                      "Sub Main()", "    gA = 1", "End Sub"}));
}

// VB refuses a private Type or Enum in the heading of a procedure that stays
// public: such a type stays Public even when no other module names it.
TEST_P(PublicAnalysis, ATypeInAPublicHeadingStaysPublic) {
  // The three arguments are the only rows that change between input and expectation, so the same
  // builder yields both texts.
  const auto geometry = [](const char* point, const char* size, const char* area) {
    return Crlf({"Attribute VB_Name = \"modGeometry\"",
                 "Option Explicit",
                 point,
                 "    X As Long",
                 "End Type",
                 size,
                 "    W As Long",
                 "End Type",
                 "Public Enum eShape",
                 "    shCircle = 0",
                 "End Enum",
                 "Public Function MakePoint(ByVal x As Long) As TPoint",
                 "    MakePoint.X = x",
                 "End Function",
                 area,
                 "    Area = s.W * s.W",
                 "End Function",
                 "Function ShapeOf(ByVal n As Long) As eShape",
                 "    ShapeOf = n",
                 "End Function",
                 "Sub Demo()",
                 "\tDim s As TSize",
                 "    Debug.Print Area(s)",
                 "End Sub"});
  };
  // TPoint stays Public because MakePoint stays Public and returns it. eShape stays because
  // ShapeOf, a bare Function that modMain calls, names it. Area is used only by Demo in its own
  // module.
  AddModule("modGeometry.bas", geometry("Public Type TPoint", "Public Type TSize",
                                        "Public Function Area(s As TSize) As Long"));
  AddModule("modMain.bas",
            Crlf({"Sub Main()", "    Debug.Print MakePoint(1).X; ShapeOf(2): Demo", "End Sub"}));
  SearchPublic(testing::FormRun(w), "modGeometry.bas", objects);
  // TSize's only public heading becomes Private with it.
  EXPECT_EQ(Get("modGeometry.bas"), geometry("Public Type TPoint", "Private Type TSize",
                                             "Private Function Area(s As TSize) As Long"));
  // Nothing here is unused: every declaration is either kept or made Private.
  EXPECT_EQ(w.state.PublicUnused, 0);
}

// Real projects call a member in another letter case than its heading: VB
// does not care, so neither does the count, in the other modules nor in the
// module's own (Año and AÑO are one name in Windows-1252).
TEST_P(PublicAnalysis, ANameUsedInAnotherLetterCaseIsUsed) {
  // CreateShortcut is called as CreateShortCut and the constant in capitals from the form, and
  // Tick as tick. The variable is used only in its own module, in another case.
  AddModule("modShell.bas",
            Crlf({"Public Function CreateShortcut(ByVal p As String) As Boolean",
                  "    CreateShortcut = Len(p) > 0", "End Function",
                  "Public Const cscTbliNombreFisico As Long = 3", "Public A\xf1o As Integer",
                  "Public Sub Tick()", "    A\xd1O = A\xd1O + 1", "End Sub"}));
  AddModule("frmMain.frm", Crlf({"Private Sub cmdGo_Click()",
                                 "    If CreateShortCut(\"C:\\Datos\\app.lnk\") Then Beep",
                                 "    n = CSCTBLINOMBREFISICO: tick", "End Sub"}));
  SearchPublic(testing::FormRun(w), "modShell.bas", objects);
  // Only the variable changes. The three members the form reaches in other cases stay Public.
  EXPECT_EQ(Get("modShell.bas"),
            Crlf({"Public Function CreateShortcut(ByVal p As String) As Boolean",
                  "    CreateShortcut = Len(p) > 0", "End Function",
                  "Public Const cscTbliNombreFisico As Long = 3", "Private A\xf1o As Integer",
                  "Public Sub Tick()", "    A\xd1O = A\xd1O + 1", "End Sub"}));
  EXPECT_EQ(w.state.PublicUnused, 0);
}

// A collection class's default member and enumerator are called without
// their names (coll(1), For Each): made Private, For Each fails with error
// 438 at run time.
TEST_P(PublicAnalysis, MembersVBCallsWithoutTheirNameStayPublic) {
  // Item and NewEnum carry the member ids of a default member and an enumerator, and [_Enum] the
  // enumerator id. Spare has only a description attribute, its name standing in no other row.
  const std::string items = Crlf({"VERSION 1.0 CLASS",
                                  "BEGIN",
                                  "  MultiUse = -1  'True",
                                  "END",
                                  "Attribute VB_Name = \"CItems\"",
                                  "Option Explicit",
                                  "Private mCol As Collection",
                                  "Public Property Get Item(ByVal Index As Variant) As CItem",
                                  "Attribute Item.VB_UserMemId = 0",
                                  "    Set Item = mCol(Index)",
                                  "End Property",
                                  "Public Function NewEnum() As IUnknown",
                                  "Attribute NewEnum.VB_UserMemId = -4",
                                  "Attribute NewEnum.VB_MemberFlags = \"40\"",
                                  "    Set NewEnum = mCol.[_NewEnum]",
                                  "End Function",
                                  "Public Function [_Enum]() As IUnknown",
                                  "Attribute [_Enum].VB_UserMemId = -4",
                                  "End Function",
                                  "Public Sub Spare()",
                                  "Attribute Spare.VB_Description = \"not called\"",
                                  "End Sub"});
  AddModule("CItems.cls", items);
  AddModule("modMain.bas",
            Crlf({"Sub Main()", "    Dim c As New CItems, it As CItem", "    For Each it In c",
                  "        Debug.Print c(1).Name", "    Next", "End Sub"}));
  // No row of modMain names Item or NewEnum. Only c(1) and For Each reach them.
  SearchPublic(testing::FormRun(w), "CItems.cls", objects);
  const std::string after = Get("CItems.cls");
  EXPECT_NE(after.find("\r\nPublic Property Get Item("), std::string::npos) << after;
  EXPECT_NE(after.find("\r\nPublic Function NewEnum()"), std::string::npos) << after;
  EXPECT_NE(after.find("\r\nPublic Function [_Enum]()"), std::string::npos) << after;
  // Another attribute is no mark of such a member.
  EXPECT_NE(after.find("\r\nPrivate Sub Spare()"), std::string::npos) << after;
  // The one declaration made Private is Spare: it ends Private rather than marked unused.
  EXPECT_EQ(w.state.PrivateTotal, 1);
  EXPECT_EQ(w.state.PublicUnused, 0);
}

// VB refuses a private Type in every public place: a field of a public
// Type, a public variable, a public Event's or Declare's parameters. A type
// kept for a field keeps the types of its own fields in turn.
TEST_P(PublicAnalysis, ATypeInAnyPublicPlaceStaysPublic) {
  // Each Type is named in a public place: a field of a public Type (one qualified with the module
  // name), a Declare's parameter, a public array, an Event's parameter or a public Function's
  // return. Packet also names every type in its own Dims, so each has uses at home.
  const std::string text =
      Crlf({"Attribute VB_Name = \"modNet\"",
            "Public Type TInner",
            "    Id As Long",
            "End Type",
            "Public Type TOuter",
            "    Inner As TInner",
            "    Tags(1 To 4) As modNet.TTag",
            "End Type",
            "Public Type TTag",
            "    Text As String * 8",
            "End Type",
            "Public Type TPoint",
            "    X As Long",
            "End Type",
            "Public Type TShape",
            "    N As Long",
            "End Type",
            "Public Type TArgs",
            "    Code As Long",
            "End Type",
            "Public Declare Function GetCursorPos Lib \"user32\" (lp As TPoint) As Long",
            "Public gShape() As TShape",
            "Public Event Failed(a As TArgs)",
            "Public Function Packet() As TOuter",
            "    Dim i As TInner, t As TTag, p As TPoint",
            "    Dim s As TShape, e As TArgs",
            "End Function"});
  AddModule("modNet.bas", text);
  AddModule("modMain.bas", Crlf({"Sub Main()", "    x = Packet().Inner.Id: ReDim gShape(2)",
                                 "    GetCursorPos q", "End Sub"}));
  SearchPublic(testing::FormRun(w), "modNet.bas", objects);
  // The text is unchanged, so no Type is made Private despite its uses at home.
  EXPECT_EQ(Get("modNet.bas"), text);
  EXPECT_EQ(w.state.PrivateTotal, 0);
  EXPECT_EQ(w.state.PublicUnused, 0);
}

// A procedure's Static variable used only there moves the counts as a
// declaration made Private does, but its row has no scope word to change:
// no finding may say it was made private.
TEST_P(PublicAnalysis, AStaticVariableIsNeverSaidToBeMadePrivate) {
  const std::string text =
      Crlf({"Public Sub Tick()", "    Static calls As Long", "    calls = calls + 1", "End Sub"});
  AddModule("modTick.bas", text);
  AddModule("modMain.bas", Crlf({"Sub Main()", "    Tick", "End Sub"}));
  SearchPublic(testing::FormRun(w), "modTick.bas", objects);
  // The text stays as it was. The Static row still adds 1 to PrivateTotal while Tick keeps
  // PublicTotal at 1.
  EXPECT_EQ(Get("modTick.bas"), text);
  EXPECT_EQ(w.state.PrivateTotal, 1);
  EXPECT_EQ(w.state.PublicTotal, 1);
  // Kept declarations give no finding here, and the Static variable gives none either.
  EXPECT_TRUE(w.findings.empty());
}

TEST_P(PublicAnalysis, ExposedClassMembersStayForOtherPrograms) {
  // The exact line "Attribute VB_Exposed = True" keeps Ping, Count and Bump Public, though only
  // Bump reaches Count and nothing outside calls any of them.
  const std::string text =
      Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
            "Attribute VB_Name = \"CApi\"", "Attribute VB_Exposed = True", "Option Explicit",
            "Public Sub Ping()", "End Sub", "Public Count As Long", "Public Sub Bump()",
            "    Count = Count + 1", "End Sub"});
  AddModule("CApi.cls", text);
  AddModule("modOther.bas", Crlf({"Sub Main()", "End Sub"}));
  SearchPublic(testing::FormRun(w), "CApi.cls", objects);
  EXPECT_EQ(Get("CApi.cls"), text);
  EXPECT_EQ(w.state.PublicTotal, 3);
  EXPECT_EQ(w.state.PublicUnused, 0);
  EXPECT_EQ(w.state.PrivateTotal, 0);
  // The exposed class still scans the other module once, for its one status line.
  EXPECT_EQ(view.statuses.size(), 1u);
}

TEST_P(PublicAnalysis, OnlyTheExactExposedLineCounts) {
  // A comment after True makes the row something other than the exact marker, so Ping is judged as
  // any member is and found unused.
  AddModule("CApi.cls",
            Crlf({"Attribute VB_Exposed = True ' not exactly", "Public Sub Ping()", "End Sub"}));
  SearchPublic(testing::FormRun(w), "CApi.cls", objects);
  EXPECT_EQ(w.state.PublicUnused, 1);
}

TEST_P(PublicAnalysis, MakePrivateChangesOnlyTheOpeningScopeWord) {
  // The leading blanks, the word Public inside the string and in the comment, and the Static after
  // the scope word must all survive the change.
  AddModule("modText.bas",
            Crlf({"    Public Const GREETING As String = \"Public Sub Hello\" ' Public ",
                  "Public Static Function Seed() As Long", "Sub Main()", "    MsgBox GREETING",
                  "    Seed = Seed()", "End Sub"}));
  SearchPublic(testing::FormRun(w), "modText.bas", objects);
  EXPECT_EQ(Get("modText.bas"),
            Crlf({"    Private Const GREETING As String = \"Public Sub Hello\" ' Public ",
                  "Private Static Function Seed() As Long", "Sub Main()", "    MsgBox GREETING",
                  "    Seed = Seed()", "End Sub"}));
}

TEST_P(PublicAnalysis, ARowInsideAMarkedBlockIsMadePrivateBehindItsMark) {
  // The unused Sub has no End line, so its block runs over the variable's row.
  AddModule("modTail.bas", Crlf({"Public Sub Orphan()", "Public gLast As Long",
                                 "    gLast = gLast + 1 ' the Public counter"}));
  // The Orphan block, having no End line, reaches to the end of the file. The variable's row gets
  // both the block mark and its new scope word.
  SearchPublic(testing::FormRun(w), "modTail.bas", objects);
  EXPECT_EQ(Get("modTail.bas"),
            Crlf({"'~~Unused~~ |Public Sub Orphan()", "'~~~~~~~~~~ |Private gLast As Long",
                  "'~~~~~~~~~~ |    gLast = gLast + 1 ' the Public counter"}));
}

TEST_P(PublicAnalysis, AModuleOver32767LinesFailsAndLeavesTheFile) {
  std::string text;
  // 32768 rows is one more than 32767, the largest value a 16-bit signed count holds.
  for (int i = 0; i < 32768; ++i) text += "Public v" + std::to_string(i) + " As Long\r\n";
  AddModule("modHuge.bas", text);
  SearchPublic(testing::FormRun(w), "modHuge.bas", objects);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "SearchPublic");
  // Error 6 is the overflow number, as the later test's description "Overflow" shows. The file is
  // left exactly as it was.
  EXPECT_EQ(w.Errors()[0].number, 6);
  EXPECT_EQ(Get("modHuge.bas"), text);
}

TEST_P(PublicAnalysis, AUseInAMarkedRowOfAnEarlierModuleIsNoUse) {
  // Helper stands in modA only inside a row carrying the block mark.
  AddModule("modA.bas", Crlf({"'~~Unused~~ |Private Sub Old()", "'~~~~~~~~~~ |    Helper",
                              "'~~~~~~~~~~ |End Sub"}));
  AddModule("modB.bas", Crlf({"Public Sub Helper()", "End Sub"}));
  SearchPublic(testing::FormRun(w), "modB.bas", objects);
  // A use in a marked row is no use: Helper is unused, and its block is marked.
  EXPECT_EQ(Get("modB.bas"), Crlf({"'~~Unused~~ |Public Sub Helper()", "'~~~~~~~~~~ |End Sub"}));
}

TEST_P(PublicAnalysis, AMemberCalledWithArgumentsElsewhereStaysPublic) {
  AddModule("CInvoice.cls", Crlf({"Public Function Total(ByVal rate As Double) As Double",
                                  "    Total = rate * 2", "End Function"}));
  // inv.Total(1.5) in another module is a use through an object with arguments. It keeps Total
  // Public with no finding.
  AddModule("modUse.bas",
            Crlf({"Sub Bill(inv As CInvoice)", "    Debug.Print inv.Total(1.5)", "End Sub"}));
  SearchPublic(testing::FormRun(w), "CInvoice.cls", objects);
  EXPECT_EQ(Get("CInvoice.cls"), Crlf({"Public Function Total(ByVal rate As Double) As Double",
                                       "    Total = rate * 2", "End Function"}));
  EXPECT_TRUE(w.findings.empty());
}

TEST_P(PublicAnalysis, AnUnusedStaticProcedureIsMarkedWholeOrRemovedWhole) {
  // Tick is a Static Sub nobody calls. Seed is Public Static and is used only inside itself.
  const std::string text = Crlf({"Static Sub Tick()", "    Dim n As Long", "    n = n + 1",
                                 "End Sub", "Public Static Function Seed() As Long", "    Seed = 4",
                                 "End Function", "Sub Main()", "End Sub"});
  AddModule("modStatic.bas", text);
  SearchPublic(testing::FormRun(w), "modStatic.bas", objects);
  EXPECT_EQ(Get("modStatic.bas"),
            Crlf({"'~~Unused~~ |Static Sub Tick()", "'~~~~~~~~~~ |    Dim n As Long",
                  "'~~~~~~~~~~ |    n = n + 1", "'~~~~~~~~~~ |End Sub",
                  "Private Static Function Seed() As Long", "    Seed = 4", "End Function",
                  "Sub Main()", "End Sub"}));
  // SetCheck(kRemoveUnused, 1) turns removal on. Re-adding the original text runs the same module
  // again, and this time the whole Tick block is deleted.
  w.SetCheck(kRemoveUnused, 1);
  AddModule("modStatic.bas", text);
  SearchPublic(testing::FormRun(w), "modStatic.bas", objects);
  EXPECT_EQ(Get("modStatic.bas"), Crlf({"Private Static Function Seed() As Long", "    Seed = 4",
                                        "End Function", "Sub Main()", "End Sub"}));
}

TEST_P(PublicAnalysis, ALocalOfTheSameNameElsewhereKeepsTheDeclaration) {
  AddModule("modA.bas", Crlf({"Public Total As Long"}));
  // modB only declares a local of the same name. The text search counts that row as a use, so
  // Total stays Public.
  AddModule("modB.bas", Crlf({"Sub Calc()", "    Dim Total As Long", "End Sub"}));
  SearchPublic(testing::FormRun(w), "modA.bas", objects);
  EXPECT_EQ(Get("modA.bas"), Crlf({"Public Total As Long"}));
}

TEST_P(PublicAnalysis, AMissingOtherModuleShowsTheBoxAndKeepsTheFile) {
  LedgerProject();
  // The list now names a module with no file behind it.
  w.EditModules().AddItem("modGone.bas");
  SearchPublic(testing::FormRun(w), "modGlobals.bas", objects);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "SearchPublic");
  // 53 is VB's file-not-found number. Nothing is written and no finding is kept, so a failed scan
  // changes neither the file nor the findings.
  EXPECT_EQ(w.Errors()[0].number, 53);
  EXPECT_EQ(Get("modGlobals.bas"), Fixture("public_globals.bas"));
  EXPECT_TRUE(w.findings.empty());
}

TEST_P(PublicAnalysis, AnOtherCountPast32767FailsAndKeepsTheFile) {
  std::string uses;
  // Each file holds 20000 rows of two uses. The count passes 32767 while the second module is
  // read: 20000 from modA leaves room for only 12767 more.
  for (int i = 0; i < 20000; ++i) uses += "    gCount = gCount + 1\r\n";
  AddModule("modA.bas", uses);
  AddModule("modB.bas", uses);
  const std::string text = Crlf({"Public gCount As Long"});
  AddModule("modCount.bas", text);
  SearchPublic(testing::FormRun(w), "modCount.bas", objects);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "SearchPublic");
  EXPECT_EQ(w.Errors()[0].number, 6);
  // The number and the description match VB's own overflow error.
  EXPECT_EQ(w.Errors()[0].description, "Overflow");
  EXPECT_EQ(Get("modCount.bas"), text);
  // The failure came while the second module was read.
  EXPECT_EQ(view.statuses.back(),
            "Scanning [modB.bas]\r\nfor the usage of Public declarations made in "
            "[modCount.bas].");
}

// The line-by-line count fails on the overflow before it reaches the
// missing module; counting at the end must not turn that into a 53.
TEST_P(PublicAnalysis, AnOverflowBeforeAMissingModuleIsTheOverflow) {
  std::string uses;
  // modA alone overflows: 33000 rows already pass 32767. The missing modZGone.bas is listed after
  // it.
  for (int i = 0; i < 33000; ++i) uses += "    gCount = gCount + 1\r\n";
  AddModule("modA.bas", uses);
  const std::string text = Crlf({"Public gCount As Long"});
  AddModule("modCount.bas", text);
  // AddItem puts modZGone.bas after modA and modCount, so the overflow is met first.
  w.EditModules().AddItem("modZGone.bas");
  SearchPublic(testing::FormRun(w), "modCount.bas", objects);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "SearchPublic");
  EXPECT_EQ(w.Errors()[0].number, 6);
  EXPECT_EQ(Get("modCount.bas"), text);
}

TEST_P(PublicAnalysis, AMissingModuleBeforeAnOverflowIsTheMissingModule) {
  std::string uses;
  for (int i = 0; i < 33000; ++i) uses += "    gCount = gCount + 1\r\n";
  // Listing modAGone.bas before any module is added puts it ahead of modB, so the missing file is
  // met before the overflow.
  w.EditModules().AddItem("modAGone.bas");
  AddModule("modB.bas", uses);
  AddModule("modCount.bas", Crlf({"Public gCount As Long"}));
  SearchPublic(testing::FormRun(w), "modCount.bas", objects);
  ASSERT_EQ(w.Errors().size(), 1u);
  // The first failure met decides the error: here 53, not 6.
  EXPECT_EQ(w.Errors()[0].number, 53);
}

// A module list may name one file twice: it is read, and counted, twice.
TEST_P(PublicAnalysis, AModuleListedTwiceCountsTwice) {
  AddModule("modA.bas", Crlf({"Sub Main()", "    Helper 1", "    ReDim Helpers(2)", "End Sub"}));
  // modA is listed a second time and so is read twice.
  w.EditModules().AddItem("modA.bas");
  AddModule("modB.bas", Crlf({"Public Sub Helper(n As Long)", "End Sub", "Public Helpers()"}));
  // Analyse gives the raw use counts that SearchPublic does not expose.
  const auto result = Analyse("modB.bas");
  EXPECT_TRUE(w.Errors().empty());
  ASSERT_TRUE(result.has_value());
  // "Helper 1" and, through ReDim, "ReDim Helpers(2)"; each file twice.
  EXPECT_EQ(result->declarations.uses, (std::vector<int>{4, 2}));
}

TEST_P(PublicAnalysis, AFailedScanLeavesEveryLine) {
  LedgerProject();
  // With failOnLabels the view fails when the labels are updated. The failure is reported under
  // ScanPublic, before any other module is named.
  view.failOnLabels = true;
  SearchPublic(testing::FormRun(w), "modGlobals.bas", objects);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "ScanPublic");
  EXPECT_EQ(Get("modGlobals.bas"), Fixture("public_globals.bas"));
  // No status line was set, so the failure came before the first pair was scanned.
  EXPECT_TRUE(view.statuses.empty());
}

TEST_P(PublicAnalysis, ARewrittenModuleIsReadAsItNowStands) {
  AddModule("modA.bas", Crlf({"Sub Main()", "    Helper", "End Sub"}));
  AddModule("modB.bas", Crlf({"Public Sub Helper()", "End Sub"}));
  SearchPublic(testing::FormRun(w), "modB.bas", objects);
  EXPECT_EQ(w.state.PublicUnused, 0);
  // The same module rewritten, as an earlier stage of the run would.
  w.files.Write(w.WorkingPath("modA.bas"), Crlf({"Sub Main()", "End Sub"}));
  w.files.Write(w.WorkingPath("modB.bas"), Crlf({"Public Sub Helper()", "End Sub"}));
  SearchPublic(testing::FormRun(w), "modB.bas", objects);
  // The second run must read modA as rewritten, so Helper is now unused. Nothing kept from the
  // first run may stand in for the new text.
  EXPECT_EQ(w.state.PublicUnused, 1);
}

// A view that reads the model only when it draws, as the windows do: the
// scanning texts it is told of, and those it finds standing when it draws.
class DrawingLog : public SilentFrontEnd {
 public:
  // Records the status text each time a status change is reported while the status is a scanning
  // one.
  void ModelChanged(Change what) override {
    if (what == Change::kStatus && model->StatusIsScanning()) told.push_back(model->StatusText());
  }
  // Records the scanning text standing at each event pump, as a window that draws only then would
  // see it.
  void ProcessEvents() override {
    if (model->StatusIsScanning()) drawn.push_back(model->StatusText());
  }
  // It must be set before the view is installed, because both overrides dereference it.
  const FrmTallowmere* model = nullptr;
  std::vector<std::string> told;
  std::vector<std::string> drawn;
};

// Tells whether part's texts occur in whole in the same order. Each search starts past the
// previous match, so a text repeated in part needs as many matches in whole; an empty part gives
// true. For example, {b, b} within {a, b, c} gives false.
bool InOrderWithin(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  auto at = whole.begin();
  for (const std::string& text : part) {
    at = std::find(at, whole.end(), text);
    if (at == whole.end()) return false;
    ++at;
  }
  return true;
}

// The modules a view does not draw are passed over; it sees only statuses of
// the pass, in order, each drawn one as it was set, and the last pair's at
// the end; the result is the one a view asking for every text gets.
TEST_P(PublicAnalysis, AViewThatDrawsOnlyOnEventsIsToldOfFewerPairsWithTheSameResult) {
  LedgerProject();
  // Sixty fillers named modFill10 to modFill69. Only modFill40 (m of 30) uses gLegacyFlag; the
  // others use nothing declared in modGlobals.
  for (int m = 0; m < 60; ++m) {
    const std::string name = "modFill" + std::to_string(10 + m);
    AddModule(name + ".bas",
              Crlf({"Attribute VB_Name = \"" + name + "\"", "Sub Fill" + name + "()",
                    m == 30 ? "    Debug.Print gLegacyFlag" : "    x = 1", "End Sub"}));
  }
  const std::string original = Get("modGlobals.bas");
  // Scanning CInvoice first brings every file into the index before the two runs that are
  // compared.
  SearchPublic(testing::FormRun(w), "CInvoice.cls", objects);  // the index now holds every file
  view.statuses.clear();
  const auto findingsBefore = w.findings.size();
  SearchPublic(testing::FormRun(w), "modGlobals.bas", objects);
  // Reference run: 62 statuses, one per other module (the 60 fillers, CInvoice and frmMain).
  const std::vector<std::string> every = view.statuses;
  const std::string marked = Get("modGlobals.bas");
  // w.findings keeps the findings of earlier runs, so this run's share is the difference.
  const auto findings = w.findings.size() - findingsBefore;
  // Each run counts from 0.
  const int unused = w.state.PublicUnused;
  const int progress = w.ProgressValue();

  // The original text and the pre-run status are restored, so the drawing run starts where the
  // reference run did.
  w.files.Write(w.WorkingPath("modGlobals.bas"), original);
  w.SetStatus("Searching Public declarations in [modGlobals.bas].", kDarkRed);
  DrawingLog drawing;
  drawing.model = &w;
  w.SetView(drawing);
  SearchPublic(testing::FormRun(w), "modGlobals.bas", objects);
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(Get("modGlobals.bas"), marked);
  // The second run appends as many findings again as the reference run added.
  EXPECT_EQ(w.findings.size(), findingsBefore + 2 * findings);
  EXPECT_EQ(w.state.PublicUnused, unused);
  EXPECT_EQ(w.ProgressValue(), progress);
  ASSERT_EQ(every.size(), 62u);
  ASSERT_FALSE(drawing.told.empty());
  // The last pair is reported to the view and still stands at the end, even if pairs before it
  // were passed over.
  EXPECT_EQ(drawing.told.back(), every.back());
  EXPECT_EQ(w.StatusText(), every.back());
  EXPECT_TRUE(InOrderWithin(drawing.told, every));
  EXPECT_TRUE(InOrderWithin(drawing.drawn, drawing.told));
  // The literal loops read every file, which is no pair to pass over.
  if (!GetParam()) {
    // Only the indexed mode may tell the view of fewer pairs than the 62 it scans. In literal mode
    // every file is read as a pair.
    EXPECT_LT(drawing.told.size(), every.size());
  }
  w.SetView(view);
}

// Names the two instances Indexed and Literal after the counting mode.
INSTANTIATE_TEST_SUITE_P(Counting, PublicAnalysis, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Literal" : "Indexed"; });

// VB reaches a Private member only unqualified: a member its own module
// names after a dot (another instance of the class, Me, a With block, an
// object late bound) no longer compiles, or fails with error 438, once made
// Private. A dot only in a string or a comment, or before a longer name, is
// no such use.
struct QualifiedCase {
  // The case's name in the test's name and in failure output.
  const char* label;
  // The row placed inside Relay: one or more lines, some of which name Send.
  const char* use;
  // Whether Send must keep its Public word after the scan.
  bool staysPublic;
};

// gtest prints a failing case's parameter through this, so only the label shows.
void PrintTo(const QualifiedCase& c, std::ostream* out) { *out << c.label; }

class QualifiedUse : public AnalysisTest, public ::testing::WithParamInterface<QualifiedCase> {};

TEST_P(QualifiedUse, AMemberItsOwnModuleReachesThroughAnObjectStaysPublic) {
  const QualifiedCase& c = GetParam();
  const std::string peer =
      Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
            "Attribute VB_Name = \"CPeer\"", "Option Explicit", "Private m_oPeer As CPeer",
            "Public Sub Send(ByVal n As Long)", "\tDebug.Print n", "End Sub",
            "Public Sub Relay(oCallback As Object)", c.use, "End Sub"});
  AddModule("CPeer.cls", peer);
  // modMain calls Relay through an object, so Relay stays Public. The case's row is then the only
  // thing that decides Send.
  AddModule("modMain.bas",
            Crlf({"Sub Main()", "    Dim p As New CPeer", "    p.Relay p", "End Sub"}));
  SearchPublic(testing::FormRun(w), "CPeer.cls", objects);
  EXPECT_TRUE(w.Errors().empty());
  // A "made private" finding for Send must exist exactly when the case lets Send become Private.
  const bool madePrivate = std::any_of(w.findings.begin(), w.findings.end(), [](const Finding& f) {
    return f.name == "Send" && f.verdict == "made private";
  });
  EXPECT_EQ(madePrivate, !c.staysPublic);
  const std::string after = Get("CPeer.cls");
  // The written-back text must still hold the Public heading exactly when the case keeps it.
  EXPECT_EQ(after.find("\r\nPublic Sub Send(") != std::string::npos, c.staysPublic) << after;
}

// AfterAString checks that a dot inside an earlier string does not hide a real qualified use
// further along the same row. DotBeforeALongerName checks that m_oPeer.SendAll is no use of Send.
INSTANTIATE_TEST_SUITE_P(
    PublicAnalysis, QualifiedUse,
    ::testing::Values(
        QualifiedCase{"AnotherInstance", "    m_oPeer.Send(1)", true},
        QualifiedCase{"MeWithBlanksAndOtherCase", "\tME.  send 2: Beep", true},
        QualifiedCase{"WithBlock", "    With m_oPeer\r\n\t\t.Send 3\r\n    End With", true},
        QualifiedCase{"LateBound", "    oCallback . SEND 4", true},
        QualifiedCase{"AfterAString", "    Debug.Print \"a.b\": m_oPeer.Send 5", true},
        QualifiedCase{"Unqualified", "    Send 6", false},
        QualifiedCase{"DotOnlyInAString", "    Send 7: Debug.Print \"m_oPeer.Send\"", false},
        QualifiedCase{"DotOnlyInAComment", "    Send 8 ' not m_oPeer.Send", false},
        QualifiedCase{"DotBeforeALongerName", "    Send 9: m_oPeer.SendAll", false}),
    [](const auto& info) { return std::string(info.param.label); });

// VB gives a declaration without the word Public its own scope: a heading
// without a scope word, a Declare and a Type are public, Global is Public by
// another name, Friend is reached from the project's other modules. Each is
// judged as Public is, in a standard module and in a class: one the other
// module uses stays, one only its own module uses becomes Private (Friend
// never does), one nobody uses is marked with its whole block.
struct DefaultScopeCase {
  // Used as the test's name.
  const char* label;
  const char* heading;  // NAME stands for the declared name
  const char* body;     // the block's rows after the heading, or empty
  const char* privateHeading;  // as made Private; empty when it stays as it is
  const char* use;             // a row that uses NAME
  // The kind the findings report, such as Public, Static, Friend or Global.
  const char* kind;
  // Chooses the class header and CLedger.cls instead of the standard module header and
  // modTools.bas.
  bool inClass;
};

void PrintTo(const DefaultScopeCase& c, std::ostream* out) { *out << c.label; }

// Replaces every NAME with the given name. For example, "NAME_Low" becomes "Idle1_Low" for Idle1.
std::string Named(std::string text, const std::string& name) {
  for (auto at = text.find("NAME"); at != std::string::npos; at = text.find("NAME", at)) {
    text.replace(at, 4, name);
  }
  return text;
}

class DefaultScopes : public AnalysisTest, public ::testing::WithParamInterface<DefaultScopeCase> {
 protected:
  // Builds the module with three blocks of the case's form: Shared1, which the form uses; Own1,
  // used only by Work in this module; and Idle1, used nowhere. idleBodyMark prefixes only Idle1's
  // body rows.
  std::string ModuleText(const std::string& sharedHeading, const std::string& ownHeading,
                           const std::string& idleHeading, const std::string& idleBodyMark) {
    const DefaultScopeCase& c = GetParam();
    std::string text = Header();
    const std::string body = c.body;
    auto block = [&](const std::string& heading, const std::string& name, std::string mark) {
      text += heading + "\r\n";
      if (body.empty()) return;
      std::string rows = Named(body, name);
      // Splits the body at each CRLF. A last row without one runs to the end, and every row is
      // written with the mark before it and a CRLF after it.
      for (std::size_t at = 0; at < rows.size();) {
        const auto end = rows.find("\r\n", at);
        text += mark + rows.substr(at, end - at) + "\r\n";
        at = end == std::string::npos ? rows.size() : end + 2;
      }
    };
    block(sharedHeading, "Shared1", "");
    block(ownHeading, "Own1", "");
    block(idleHeading, "Idle1", idleBodyMark);
    // Work names Own1, so Own1's only uses are at home.
    text += "Private Sub Work()\r\n" + Named(c.use, "Own1") + "\r\nEnd Sub\r\n";
    return text;
  }
  std::string Header() const {
    // The class header sets VB_Exposed = False, so the exposed-class rule keeps nothing here.
    if (!GetParam().inClass) return "Attribute VB_Name = \"modTools\"\r\nOption Explicit\r\n";
    return Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
                 "Attribute VB_Name = \"CLedger\"", "Attribute VB_Exposed = False",
                 "Option Explicit", ""});
  }
  std::string FileName() const { return GetParam().inClass ? "CLedger.cls" : "modTools.bas"; }
};

TEST_P(DefaultScopes, AreJudgedAsPublicIs) {
  const DefaultScopeCase& c = GetParam();
  const std::string heading = c.heading;
  // The heading Own1 is expected to end with: the case's private form, or the heading unchanged
  // when the case gives none (Friend).
  const std::string own = *c.privateHeading ? c.privateHeading : c.heading;
  AddModule(FileName(), ModuleText(Named(heading, "Shared1"), Named(heading, "Own1"),
                                     Named(heading, "Idle1"), ""));
  // The form is the one other module, and it uses only Shared1.
  AddModule("frmUse.frm", Crlf({"Private Sub Go()", Named(c.use, "Shared1"), "End Sub"}));
  SearchPublic(testing::FormRun(w), FileName(), objects);
  EXPECT_TRUE(w.Errors().empty());
  // Shared1 is unchanged, Own1 has its expected heading, and Idle1 has the unused mark before its
  // heading and the block mark before each body row.
  EXPECT_EQ(Get(FileName()),
            ModuleText(Named(heading, "Shared1"), Named(own, "Own1"),
                         std::string(kUnusedMark) + Named(heading, "Idle1"),
                         std::string(kBlockMark)));
  // Three declarations: one made Private leaves 2 Public. Friend leaves all 3.
  EXPECT_EQ(w.state.PublicTotal, *c.privateHeading ? 2 : 3);
  EXPECT_EQ(w.state.PublicUnused, 1);
  std::vector<std::string> found;
  for (const Finding& f : w.findings) found.push_back(f.name + " " + f.kind + " " + f.verdict);
  std::vector<std::string> expected;
  // Shared1 is kept and gives no finding, so only Own1's and Idle1's verdicts are expected, in
  // that order.
  if (*c.privateHeading) expected.push_back(std::string("Own1 ") + c.kind + " made private");
  expected.push_back(std::string("Idle1 ") + c.kind + " unused");
  EXPECT_EQ(found, expected);
}

// IndentedStaticFunction checks that Private goes after the leading blanks and before Static,
// reported with the kind Static. The Friend cases expect no private heading.
INSTANTIATE_TEST_SUITE_P(
    PublicAnalysis, DefaultScopes,
    ::testing::Values(
        DefaultScopeCase{"BareSubInAModule", "Sub NAME()", "\tBeep\r\nEnd Sub",
                         "Private Sub NAME()", "    NAME", "Public", false},
        DefaultScopeCase{"BareFunctionInAClass", "Function NAME(ByVal n&) As Long",
                         "    Beep: n = n + 1\r\nEnd Function",
                         "Private Function NAME(ByVal n&) As Long", "    Debug.Print NAME(1)",
                         "Public", true},
        DefaultScopeCase{"BarePropertyInAClass", "Property Get NAME() As String",
                         "    Beep\r\nEnd Property", "Private Property Get NAME() As String",
                         "    Debug.Print NAME", "Public", true},
        DefaultScopeCase{"IndentedStaticFunction", "  Static Function NAME() As Long",
                         "    Beep\r\n  End Function", "  Private Static Function NAME() As Long",
                         "    Debug.Print NAME()", "Static", false},
        DefaultScopeCase{"FriendFunctionInAClass", "Friend Function NAME() As Long",
                         "    Beep\r\nEnd Function", "", "    Debug.Print NAME()", "Friend", true},
        DefaultScopeCase{"FriendSubInAModule", "Friend Sub NAME(ByVal s$)",
                         "    Beep\r\nEnd Sub", "", "    NAME \"x\"", "Friend", false},
        DefaultScopeCase{"GlobalVariable", "Global NAME As Long", "", "Private NAME As Long",
                         "    NAME = 1", "Global", false},
        DefaultScopeCase{"GlobalConstant", "Global Const NAME = \"Global \"", "",
                         "Private Const NAME = \"Global \"", "    Debug.Print NAME", "Global",
                         false},
        DefaultScopeCase{"BareDeclare",
                         "Declare Function NAME Lib \"kernel32\" Alias \"GetTickCount\" () As Long",
                         "",
                         "Private Declare Function NAME Lib \"kernel32\" Alias \"GetTickCount\" () "
                         "As Long",
                         "    Debug.Print NAME()", "Public", false},
        DefaultScopeCase{"BareType", "Type NAME", "    Id As Long\r\nEnd Type",
                         "Private Type NAME", "    Dim t As NAME", "Public", false},
        // The unused one is marked through its End Enum, and no further.
        DefaultScopeCase{"BareEnumInAModule", "Enum NAME",
                         "    NAME_Low = 1\r\n\tNAME_High\r\nEnd Enum", "Private Enum NAME",
                         "    Dim e As NAME", "Public", false},
        DefaultScopeCase{"PublicEnumInAClass", "  Public Enum NAME",
                         "      NAME_Low = 1\r\n      NAME_High\r\n  End Enum",
                         "  Private Enum NAME", "    Dim e As NAME", "Public", true}),
    [](const auto& info) { return std::string(info.param.label); });

// Rows whose use no text search sees stay as they are when they are public
// by default, as they do when Public stands before them.
struct NeverJudgedCase {
  const char* label;
  const char* fileName;
  // The module's rows, written joined with CRLF.
  std::vector<std::string> rows;
};

void PrintTo(const NeverJudgedCase& c, std::ostream* out) { *out << c.label; }

class NeverJudged : public AnalysisTest, public ::testing::WithParamInterface<NeverJudgedCase> {};

TEST_P(NeverJudged, StayAsTheyAre) {
  const NeverJudgedCase& c = GetParam();
  // These object names are handed to the analysis in place of the fixture's objects. Form_Load and
  // cmdOK_Click in the EventHandlers case carry them.
  const std::vector<std::string> formObjects = {"Form", "cmdOK"};
  AddModule(c.fileName, Crlf(c.rows));
  SearchPublic(testing::FormRun(w), c.fileName, formObjects);
  EXPECT_TRUE(w.Errors().empty());
  // The text is unchanged. Any finding that is made must say "kept".
  EXPECT_EQ(Get(c.fileName), Crlf(c.rows));
  for (const Finding& f : w.findings) EXPECT_EQ(f.verdict, "kept") << f.name;
}

INSTANTIATE_TEST_SUITE_P(
    PublicAnalysis, NeverJudged,
    ::testing::Values(
        NeverJudgedCase{"SubMain", "modMain.bas", {"Sub Main()", "    Beep", "End Sub"}},
        NeverJudgedCase{"EventHandlers",
                        "frmMain.frm",
                        {"Sub Form_Load()", "End Sub", "Sub cmdOK_Click()", "End Sub"}},
        NeverJudgedCase{"ExposedClass",
                        "CApi.cls",
                        {"Attribute VB_Exposed = True", "Function Version() As Long",
                         "End Function"}},
        NeverJudgedCase{"DefaultMember",
                        "CItems.cls",
                        {"Property Get Item(ByVal i&) As Variant",
                         "Attribute Item.VB_UserMemId = 0", "End Property"}},
        NeverJudgedCase{"KeepAnnotation",
                        "modApi.bas",
                        {"' tallowmere: keep", "Declare Sub Sleep Lib \"kernel32\" (ByVal ms&)"}},
        NeverJudgedCase{"EnumOfAnObjectsName",
                        "frmMain.frm",
                        {"Enum FormState", "    fsOpen", "End Enum"}},
        NeverJudgedCase{"InAComment", "modOld.bas", {"' Sub Gone()", "'Global x As Long"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Code names an Enum's members far more often than the Enum: a use of a
// member, anywhere, is a use of its Enum.
struct EnumMemberCase {
  const char* label;
  // A row placed in frmUse.frm.
  const char* elsewhere;  // a row of another module
  const char* atHome;     // a row of the Enum's own module
  const char* heading;    // the heading after the analysis
};

void PrintTo(const EnumMemberCase& c, std::ostream* out) { *out << c.label; }

class EnumMembers : public AnalysisTest, public ::testing::WithParamInterface<EnumMemberCase> {
 protected:
  // Builds modTone with the Enum heading given and its two members and End Enum behind the given
  // mark. Work holds the row used at home.
  static std::string Module(const std::string& heading, const std::string& mark,
                            const std::string& atHome) {
    return Crlf({"Attribute VB_Name = \"modTone\"", heading, mark + "    tnWarm = 1",
                 mark + "\ttnCold", mark + "End Enum", "Private Sub Work()", atHome, "End Sub"});
  }
};

TEST_P(EnumMembers, AreUsesOfTheirEnum) {
  const EnumMemberCase& c = GetParam();
  // The Enum is written bare (Enum Tone), so it is public by default.
  AddModule("modTone.bas", Module("Enum Tone", "", c.atHome));
  AddModule("frmUse.frm", Crlf({"Private Sub Go()", c.elsewhere, "End Sub"}));
  SearchPublic(testing::FormRun(w), "modTone.bas", objects);
  // The expectation's heading starting with the unused mark decides whether the member and End
  // rows must carry the block mark.
  const bool unused = std::string(c.heading).starts_with(kUnusedMark);
  EXPECT_EQ(Get("modTone.bas"),
            Module(c.heading, unused ? std::string(kBlockMark) : "", c.atHome));
}

// Names in another case still count. Members used only at home make the Enum Private. Members
// named only in comments leave it unused, its block marked through End Enum.
INSTANTIATE_TEST_SUITE_P(
    PublicAnalysis, EnumMembers,
    ::testing::Values(
        EnumMemberCase{"MemberUsedElsewhere", "    x = tnWarm", "", "Enum Tone"},
        EnumMemberCase{"MemberInAnotherCaseElsewhere", "    If t = TNCOLD Then Beep", "",
                       "Enum Tone"},
        EnumMemberCase{"MemberUsedOnlyAtHome", "    Beep", "    t = tnCold", "Private Enum Tone"},
        EnumMemberCase{"MembersOnlyInComments", "    x = 1 ' tnCold", "    Beep ' tnWarm",
                       "'~~Unused~~ |Enum Tone"}),
    [](const auto& info) { return std::string(info.param.label); });

// VB's rules for the types a Friend procedure may name are not all known
// here: a Type or Enum a Friend heading names stays Public, as one a Public
// heading names does.
TEST_P(PublicAnalysis, ATypeInAFriendHeadingStaysPublic) {
  // Locate returns TPoint and Mark takes eKind, both Friend procedures that modMain calls. TSpare
  // is named only in a Dim inside Mark.
  const std::string text = Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
                                 "Attribute VB_Name = \"CShapes\"", "Option Explicit",
                                 "Public Type TPoint", "    X As Long", "End Type", "Enum eKind",
                                 "    kRound", "End Enum", "Public Type TSpare", "    Y As Long",
                                 "End Type", "Friend Function Locate(ByVal n&) As TPoint",
                                 "    Locate.X = n", "End Function", "Friend Sub Mark(k As eKind)",
                                 "    Dim s As TSpare", "End Sub"});
  AddModule("CShapes.cls", text);
  AddModule("modMain.bas", Crlf({"Sub Main()", "    Dim c As New CShapes",
                                 "    c.Mark 0: Debug.Print c.Locate(1).X", "End Sub"}));
  SearchPublic(testing::FormRun(w), "CShapes.cls", objects);
  std::string expected = text;
  // The only expected change is the six letters of Public before TSpare becoming Private. eKind, a
  // bare Enum, stays as it was.
  expected.replace(expected.find("Public Type TSpare"), 6, "Private");
  EXPECT_EQ(Get("CShapes.cls"), expected);
}

// Sub Main is used when the program starts there: the project says so
// (Startup="Sub Main"), or says nothing. Where the program starts from a
// form, and in a class or a form, whose Sub Main VB never starts, an
// unused one is dead code.
struct SubMainCase {
  const char* label;
  Startup startup;
  const char* fileName;
  // The first row of the module; the module's only other rows are Beep and End Sub.
  const char* heading;
  // Whether the Sub is judged as any procedure is, which with no caller means its block gets
  // marked.
  bool judged;
};

void PrintTo(const SubMainCase& c, std::ostream* out) { *out << c.label; }

class SubMainStartup : public AnalysisTest, public ::testing::WithParamInterface<SubMainCase> {};

TEST_P(SubMainStartup, IsUsedOnlyWhereTheProgramStarts) {
  const SubMainCase& c = GetParam();
  // The startup is set directly on the project, as opening a project file would set it.
  w.project.startup = c.startup;
  const std::vector<std::string> text = {c.heading, "    Beep", "End Sub"};
  AddModule(c.fileName, Crlf(text));
  // A second module gives the scan another module to read; it never calls Main.
  AddModule("modOther.bas", Crlf({"Sub Other()", "End Sub"}));
  SearchPublic(testing::FormRun(w), c.fileName, objects);
  const std::string marked =
      Crlf({std::string(kUnusedMark) + c.heading, std::string(kBlockMark) + "    Beep",
            std::string(kBlockMark) + "End Sub"});
  // A judged Main has no caller, so it is marked as a whole; otherwise the text is unchanged.
  EXPECT_EQ(Get(c.fileName), c.judged ? marked : Crlf(text));
}

// A class never starts the program, so a Main there is judged even in a Sub Main project.
// StartupNotSaid counts as starting from Sub Main.
INSTANTIATE_TEST_SUITE_P(
    PublicAnalysis, SubMainStartup,
    ::testing::Values(
        SubMainCase{"StartsFromSubMain", Startup::kSubMain, "modMain.bas", "Sub Main()", false},
        SubMainCase{"StartupNotSaid", Startup::kNotSaid, "modMain.bas", "Public Sub Main()",
                    false},
        SubMainCase{"NotSaidInAClass", Startup::kNotSaid, "CApp.cls", "Public Sub Main()", false},
        SubMainCase{"StartsFromAForm", Startup::kOther, "modMain.bas", "Sub Main()", true},
        SubMainCase{"PublicStartsFromAForm", Startup::kOther, "modMain.bas",
                    "Public Sub Main()", true},
        SubMainCase{"InAClassOfASubMainProject", Startup::kSubMain, "CApp.cls",
                    "Public Sub Main()", true},
        // Only Main itself: another line holding "Sub Main" stays as it was.
        SubMainCase{"MainLoopStaysAsItWas", Startup::kOther, "modMain.bas",
                    "Public Sub MainLoop()", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_P(PublicAnalysis, ASubMainCalledElsewhereStaysWhereverTheProgramStarts) {
  // The program starts from a form, so Main would be judged if nothing called it.
  w.project.startup = Startup::kOther;
  const std::string text = Crlf({"Sub Main()", "    Beep", "End Sub"});
  AddModule("modMain.bas", text);
  AddModule("frmStart.frm", Crlf({"Private Sub Go()", "    Main", "End Sub"}));
  SearchPublic(testing::FormRun(w), "modMain.bas", objects);
  // The form's call keeps Main as it was, with no finding either way.
  EXPECT_EQ(Get("modMain.bas"), text);
  EXPECT_TRUE(w.findings.empty());
}

}  // namespace
}  // namespace tallowmere
