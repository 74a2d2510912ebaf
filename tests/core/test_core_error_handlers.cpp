/*
 * Checks how error handlers are added to Visual Basic module text. InsertErrorHandlers works on a
 * whole module, AddErrorHandler on the rows of one procedure, ProcedureKind picks the kind word
 * that the Exit line uses, InsertFormattedErrorHandlers gives the formatter's layout, and the
 * WriteErrorHandlers stage reads a file from the working folder and reports failures through the
 * form. Handler text comes from a HandlerTemplate: the default BoxHandler, ReraiseHandler, or a
 * template parsed from {name}, {code}, {kind} and {module} placeholders. Most expectations go
 * through Insert, so each one also checks that a second pass changes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/failure.h"
#include "core/base/handler_template.h"
#include "core/base/row_table.h"
#include "core/form/frm_tallowmere.h"
#include "core/stage_api/stage_events.h"
#include "core/steps/error_handlers_step.h"
#include "core/transform/code_formatter.h"
#include "core/transform/error_handler.h"
#include "core/transform/write_error_handlers.h"
#include "support/box_log.h"
#include "transform_helpers.h"
#include "support/form_run.h"

namespace tallowmere {
namespace {

using testing_transform::Crlf;
using testing_transform::Fixture;
using testing_transform::WorkingFolder;
using Lines = std::vector<std::string>;

// The message line the default box handler writes for a procedure named Foo in Module1.bas. Both
// names are built into the text, so it only matches cases that use that procedure and that file
// name.
const std::string kFooMessage =
    "MsgBox \"Error \" & Err.Number & \" (\" & Err.Description & \") in procedure\" & Chr(13) & "
    "Chr(10) & \"(Foo) of (Module1.bas).\", vbCritical";

// Inserts handlers and checks that a second pass over the result adds nothing.
std::string Insert(const std::string& text, std::string_view fileName = "Module1.bas") {
  const std::string once = InsertErrorHandlers(text, fileName);
  // The second pass sees the On Error line added by the first pass and must copy the procedure
  // unchanged. A mismatch only records a failure, so the caller's own expectation on the first
  // result still runs.
  EXPECT_EQ(InsertErrorHandlers(once, fileName), once) << "a second pass changed the text";
  return once;
}

std::string Handled(const std::vector<std::string_view>& rows, std::string_view name = "Foo") {
  std::string out;
  AddErrorHandler(rows, name, "Module1.bas", out);
  return out;
}

// One procedure shape: its header line, its end line, and the Exit statement the handler must use.
// The Exit word follows the kind word: Sub, Function or Property.
struct KindCase {
  const char* header;
  const char* end;
  const char* exit;
};

class FooHandlerTest : public ::testing::TestWithParam<KindCase> {};

// Golden layout: a blank line and the On Error line under the header, the body, then a blank line,
// the Exit line, a blank line, the label, a blank line, the message, a blank line and the end
// line.
TEST_P(FooHandlerTest, GoldenHandlerForFooInModule1) {
  const auto& c = GetParam();
  EXPECT_EQ(
      Insert(Crlf({"Attribute VB_Name = \"Module1\"", c.header, "    x = 1", "    y = x", c.end})),
      Crlf({"Attribute VB_Name = \"Module1\"", c.header, "", "On Error GoTo Foo_Error", "    x = 1",
            "    y = x", "", c.exit, "", "Foo_Error:", "", kFooMessage, "", c.end}));
}

// The Friend case is indented and contains "Function" inside a parameter name and in a comment,
// yet it still gets Exit Sub. Type suffixes and brackets on the name still give the plain label
// Foo_Error.
INSTANTIATE_TEST_SUITE_P(
    ErrorHandlers, FooHandlerTest,
    ::testing::Values(
        KindCase{"Private Sub Foo()", "End Sub", "Exit Sub"},
        KindCase{"Public Function Foo(ByVal n As Long) As Long", "End Function", "Exit Function"},
        KindCase{"Public Property Get Foo() As String", "End Property", "Exit Property"},
        KindCase{"Private Property Let Foo(ByVal v As String)", "End Property", "Exit Property"},
        KindCase{"Sub Foo()", "End Sub", "Exit Sub"},
        KindCase{"  Friend Sub Foo(ByVal errFunction As Long) ' Function ", "  End Sub",
                 "Exit Sub"},
        // A label is a plain word: without the name's type suffix or brackets.
        KindCase{"Public Function Foo$(ByVal s$, ByVal n%)", "End Function", "Exit Function"},
        KindCase{"Private Function Foo&()", "End Function", "Exit Function"},
        KindCase{"Public Sub [Foo](ByVal sWhat As String)", "End Sub", "Exit Sub"}));

// With no body row, the expected order is the exit-and-label block right after the header, and the
// On Error line directly above End Sub. Because an On Error line is then present, the second pass
// in Insert leaves it alone.
TEST(AddErrorHandler, TwoRowProcedureGetsTheHandlerBeforeTheOnErrorLine) {
  EXPECT_EQ(Insert(Crlf({"Private Sub Foo()", "End Sub"})),
            Crlf({"Private Sub Foo()", "", "Exit Sub", "", "Foo_Error:", "", kFooMessage, "", "",
                  "On Error GoTo Foo_Error", "End Sub"}));
}

// The single body row Beep gets the On Error line above it and the exit block below it.
TEST(AddErrorHandler, ThreeRowProcedureGivesItsMiddleRowBothPieces) {
  EXPECT_EQ(Insert(Crlf({"Private Sub Foo()", "Beep", "End Sub"})),
            Crlf({"Private Sub Foo()", "", "On Error GoTo Foo_Error", "Beep", "", "Exit Sub", "",
                  "Foo_Error:", "", kFooMessage, "", "End Sub"}));
}

// A header that is the last line of the file has no row after it, so nothing is added. The CR LF
// between the two lines is kept.
TEST(AddErrorHandler, OneRowProcedureAtTheEndOfTheFileStaysAsItIs) {
  EXPECT_EQ(Insert("Attribute VB_Name = \"Module1\"\r\nPrivate Sub Foo()"),
            Crlf({"Attribute VB_Name = \"Module1\"", "Private Sub Foo()"}));
}

// With no End line, Foo runs to the end of the file: Bar's header becomes a body row of Foo. The
// last row, "y = 2", is treated as the end line, so the exit block goes right above it.
TEST(AddErrorHandler, ProcedureWithoutEndLineTakesTheRestOfTheFile) {
  EXPECT_EQ(Insert(Crlf({"Private Sub Foo()", "x = 1", "Private Sub Bar()", "y = 2"})),
            Crlf({"Private Sub Foo()", "", "On Error GoTo Foo_Error", "x = 1", "Private Sub Bar()",
                  "", "Exit Sub", "", "Foo_Error:", "", kFooMessage, "", "y = 2"}));
}

// --- the procedure kind ------------------------------------------------------

struct ProcedureKindCase {
  const char* header;
  const char* kind;
};

class ProcedureKindTest : public ::testing::TestWithParam<ProcedureKindCase> {};

// The first of Sub, Function or Property that stands as a whole, space-separated word outside a
// comment, matched with exact letter case. The result is empty when there is none.
TEST_P(ProcedureKindTest, FirstKindWordStandingAloneInTheCode) {
  EXPECT_EQ(ProcedureKind(GetParam().header), GetParam().kind);
}

// An apostrophe inside a string literal does not start a comment, so "it's" still yields Function.
// A tab as separator, a joined "PrivateSub" or a lower-case "sub" yields an empty kind.
INSTANTIATE_TEST_SUITE_P(
    ErrorHandlers, ProcedureKindTest,
    ::testing::Values(
        ProcedureKindCase{"Private Sub Form_Load()", "Sub"}, ProcedureKindCase{"Sub Main()", "Sub"},
        ProcedureKindCase{"Public Function Total(ByVal a As Long) As Long", "Function"},
        ProcedureKindCase{"Public Property Get Caption() As String", "Property"},
        ProcedureKindCase{"Private Sub Report(ByVal errFunction As Long)", "Sub"},
        ProcedureKindCase{"Private Sub Report() ' calls the Function Total", "Sub"},
        ProcedureKindCase{"Private Sub SubClass(ByVal hWnd As Long)", "Sub"},
        ProcedureKindCase{"Private Sub Hook(ByVal Subject As String)", "Sub"},
        ProcedureKindCase{"Public Function Format_(ByVal Sub_ As Long) As String", "Function"},
        ProcedureKindCase{"Call Run(\"it's\") Function", "Function"},
        ProcedureKindCase{"Call Run(\"its\") ' Function", ""},
        ProcedureKindCase{"' Sub Function Property", ""}, ProcedureKindCase{"\tSub\tMain()", ""},
        ProcedureKindCase{"PrivateSub Main()", ""}, ProcedureKindCase{"Private sub Main()", ""}));

// --- procedures that handle their own errors ------------------------------------

class OwnHandlingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(OwnHandlingTest, ProcedureKeepsItsOwnHandling) {
  // The line under test stands inside Foo's body. The procedure counts as handling its own errors,
  // and must come back unchanged, whenever "on error" appears as separate words in any letter
  // case. This holds for On Local Error, for GoTo 0, and even for the words inside a comment or a
  // string literal.
  const std::string module = Crlf({"Private Sub Foo()", "    x = 1", GetParam(), "End Sub"});
  EXPECT_EQ(Insert(module), module);
}

INSTANTIATE_TEST_SUITE_P(
    ErrorHandlers, OwnHandlingTest,
    ::testing::Values("    On Error GoTo Foo_Failed", "    On Error Resume Next",
                      "    ON ERROR GOTO 0", "    on error GoTo Foo_Error",
                      "    On Local Error GoTo Foo_Failed", "    On Local Error Resume Next",
                      "    ' on error handled by the caller", "    Debug.Print \"On Error \""));

// In contrast to the cases above, "on error" as part of a longer word (OnError, errors,
// bOnErrorResume) does not count as handling, so Foo still gets its handler.
TEST(AddErrorHandler, OnErrorOnlyAsPartOfAWordIsNoHandling) {
  const std::string module =
      Crlf({"Private Sub Foo()", "    OnError = 1", "    Debug.Print \"on errors\"",
            "    bOnErrorResume = 2", "End Sub"});
  EXPECT_NE(Insert(module).find("On Error GoTo Foo_Error"), std::string::npos);
}

// --- procedures that raise or read errors for their callers ----------------------

// A handler catches the error such a procedure raises for its caller, and
// its On Error line clears the error a logging helper is asked to read: the
// procedure is left without one, whatever the handler, and said so. Err and
// Erl in a string, in a comment or inside a longer word are no such use.
struct CallersErrorsCase {
  // Test name shown by PrintTo and used as the parameter suffix.
  const char* label;
  const char* line;
  // True when Foo must come back unchanged and be reported as a procedure with no handler.
  bool leftAlone;
};

void PrintTo(const CallersErrorsCase& c, std::ostream* out) { *out << c.label; }

class CallersErrorsTest : public ::testing::TestWithParam<CallersErrorsCase> {};

TEST_P(CallersErrorsTest, AProcedureUsingErrOrErlGetsNoHandler) {
  const CallersErrorsCase& c = GetParam();
  // Foo holds the line under test. Bar is a control procedure that must get a handler in every
  // case.
  const std::string module =
      Crlf({"Attribute VB_Name = \"Module1\"", "Public Sub Foo(ByVal n&)", "    x = n", c.line,
            "End Sub", "Private Sub Bar()", "\tBeep", "End Sub"});
  // std::get throws if ParseHandlerTemplate returned its other alternative, so a template that
  // fails to parse fails the test.
  const HandlerTemplate team =
      std::get<HandlerTemplate>(ParseHandlerTemplate("On Error GoTo {name}_Error\r\n{code}\r\n"
                                                     "Exit {kind}\r\n{name}_Error:\r\n"
                                                     "LogError \"{module}\", Err.Number\r\n"));
  // The verdict on Foo must not depend on the template. The box, reraise and parsed templates are
  // each run over the same module.
  for (const HandlerTemplate* handler : {&BoxHandler(), &ReraiseHandler(), &team}) {
    NoEvents events;
    std::vector<Finding> left;
    // This overload takes an events sink and a list that collects the procedures left without a
    // handler.
    const std::string once =
        InsertErrorHandlers(module, "Module1.bas", *handler, events, nullptr, &left);
    EXPECT_EQ(InsertErrorHandlers(once, "Module1.bas", *handler), once);
    // Foo precedes Bar in both texts, so the span from Foo's header to Bar's header is exactly
    // Foo's rows. This compares Foo alone, before and after.
    const std::size_t foo = once.find("Public Sub Foo");
    const std::size_t bar = once.find("Private Sub Bar");
    // Foo is untouched exactly when it is left alone; Bar always gets one.
    EXPECT_EQ(
        once.substr(foo, bar - foo) == module.substr(foo, module.find("Private Sub Bar") - foo),
        c.leftAlone)
        << once;
    EXPECT_NE(once.find("Bar_Error:"), std::string::npos) << once;
    if (!c.leftAlone) {
      EXPECT_TRUE(left.empty());
      continue;
    }
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].module, "Module1.bas");
    EXPECT_EQ(left[0].line, 2);
    EXPECT_EQ(left[0].name, "Foo");
    EXPECT_EQ(left[0].kind, "Sub");
    EXPECT_EQ(left[0].verdict, "no handler");
    EXPECT_EQ(left[0].reason, "the procedure raises or reads errors");
    EXPECT_TRUE(left[0].NoHandler());
    EXPECT_FALSE(left[0].Fault());
  }
}

// Err, Erl, Error$, error(n) and the Error statement count in any letter case, as does Err passed
// as an argument. A string, a comment, a longer word, a member such as sock.Error, or an event
// raised as Error(n) does not count.
INSTANTIATE_TEST_SUITE_P(
    ErrorHandlers, CallersErrorsTest,
    ::testing::Values(
        CallersErrorsCase{"Raises", "    Err.Raise vbObjectError + 513, \"CPeer\", \"No peer\"",
                          true},
        CallersErrorsCase{"RaisesInLowerCase", "\tIf n < 0 Then err.raise 5", true},
        CallersErrorsCase{"ReadsNumberAndText",
                          "    Print #1, \"Error: \" & Err.Number & \" \" & Err.Description", true},
        CallersErrorsCase{"ReadsTheLine", "    Debug.Print \"at\"; Erl", true},
        CallersErrorsCase{"ReadsTheDllError", "    n = 1: lastDll = ERR.LastDllError", true},
        CallersErrorsCase{"PassesItOn", "    LogFailure Err ' for the log", true},
        CallersErrorsCase{"InAString", "    Debug.Print \"Err.Raise, Erl\"", false},
        CallersErrorsCase{"InAComment", "    x = 1 ' Err.Raise is the caller's", false},
        CallersErrorsCase{"InLongerWords", "    ErrCount = m_Err + Erl2 + sErr.Number", false},
        CallersErrorsCase{"ReadsTheErrorText", "    sMsg = \"Failed: \" & Error$", true},
        CallersErrorsCase{"ReadsTheTextOfANumber", "\tDebug.Print error(n)", true},
        CallersErrorsCase{"RaisesWithTheStatement", "    If n < 0 Then Error 5", true},
        CallersErrorsCase{"AMemberCalledError", "    sMsg = sock.Error & ErrorText", false},
        CallersErrorsCase{"AnEventCalledError", "    RaiseEvent  Error(n)", false}),
    [](const auto& info) { return std::string(info.param.label); });

// --- member attributes ----------------------------------------------------------

TEST(AddErrorHandler, OnErrorLineGoesBelowTheMemberAttributes) {
  // Attribute lines right after the header stay attached to it. The On Error line goes below them
  // with a blank line before it. The body's own trailing blank line plus the inserted one give two
  // blank lines before Exit Property.
  EXPECT_EQ(Handled({"Public Property Get Foo() As IUnknown", "Attribute Foo.VB_UserMemId = -4",
                     "Attribute Foo.VB_MemberFlags = \"40\"", "", "    Set Foo = mCol.[_NewEnum]",
                     "", "End Property"}),
            "Public Property Get Foo() As IUnknown\r\nAttribute Foo.VB_UserMemId = -4\r\n"
            "Attribute Foo.VB_MemberFlags = \"40\"\r\n\r\nOn Error GoTo Foo_Error\r\n\r\n"
            "    Set Foo = mCol.[_NewEnum]\r\n\r\n\r\nExit Property\r\n\r\nFoo_Error:\r\n\r\n" +
                kFooMessage + "\r\n\r\nEnd Property");
}

// The attribute line counts as part of the header, which leaves no body row. The result follows
// the two-row order: the exit block first, and the On Error line above End Property.
TEST(AddErrorHandler, ProcedureOfHeaderAttributeAndEndLine) {
  EXPECT_EQ(Handled({"Public Property Get Foo() As Long", "Attribute Foo.VB_UserMemId = 0",
                     "End Property"}),
            "Public Property Get Foo() As Long\r\nAttribute Foo.VB_UserMemId = 0\r\n\r\n"
            "Exit Property\r\n\r\nFoo_Error:\r\n\r\n" +
                kFooMessage + "\r\n\r\n\r\nOn Error GoTo Foo_Error\r\nEnd Property");
}

// As with the one-row case, a procedure with no row after its attributes comes back as given.
TEST(AddErrorHandler, ProcedureCutOffAfterItsAttributesStaysAsItIs) {
  EXPECT_EQ(Handled({"Public Property Get Foo() As Long", "Attribute Foo.VB_UserMemId = 0"}),
            "Public Property Get Foo() As Long\r\nAttribute Foo.VB_UserMemId = 0");
}

TEST(AddErrorHandler, ReadsTheCurrentProcedureTable) {
  RowTable table;
  table.Append("Private Sub Foo()");
  table.Append("End Sub");
  // The RowTable overload returns the same text as the row-list overload for the same rows.
  EXPECT_EQ(AddErrorHandler(table, "Foo", "Module1.bas"),
            Handled({"Private Sub Foo()", "End Sub"}));
  // Reading the table does not add rows to it.
  EXPECT_EQ(table.Count(), 2);
}

// --- the whole module ----------------------------------------------------------------

TEST(InsertErrorHandlers, LinesOutsideRecognisedProceduresAreCopied) {
  // Expected to come back exactly as given, with no handler added anywhere.
  const std::string module = Crlf({
      "Attribute VB_Name = \"Module1\"",
      "Option Explicit",
      "",
      "Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
      "Function Calc(x As Long) As Long",
      "    Calc = x",
      "End Function",
      "Private Sub Greet(Optional ByVal s As String = \"Hello\")",
      "    MsgBox s",
      "End Sub",
      "    ",
  });
  EXPECT_EQ(Insert(module), module);
  // Empty text gives empty text.
  EXPECT_EQ(Insert(""), "");
  // The lines come back as Crlf joins them: the LF endings are rewritten.
  EXPECT_EQ(Insert("Option Explicit\n\nDim a As Long"),
            Crlf({"Option Explicit", "", "Dim a As Long"}));
}

// Procedures indented by a tab, as inside an #If block: each keeps its own
// handler, label and exit line.
TEST(InsertErrorHandlers, TabIndentedProcedureEndsAtItsOwnEndLine) {
  // Each procedure is indented by a tab, as inside an #If block.
  const std::string out = Insert(
      Crlf({"#If Win32 Then", "\tPrivate Sub Tick()", "\t\tn = n + 1", "\tEnd Sub", "#End If",
            "Public Function Twice(ByVal v As Long) As Long", "\tTwice = v * 2", "End Function"}));
  // Offset of Tick's own end line. The first match is the only "\tEnd Sub" in the text.
  const std::size_t tickEnd = out.find("\tEnd Sub");
  ASSERT_NE(tickEnd, std::string::npos);
  // Tick's label and Exit Sub must fall before its end line. Twice's label and exit must fall
  // after it.
  EXPECT_LT(out.find("\r\nTick_Error:\r\n"), tickEnd);
  EXPECT_LT(out.find("\r\nExit Sub\r\n"), tickEnd);
  EXPECT_GT(out.find("\r\nTwice_Error:\r\n"), tickEnd);
  EXPECT_GT(out.find("\r\nExit Function\r\n"), tickEnd);
}

// Both procedures share the name Value. Labels are local to each procedure, so each gets
// Value_Error.
TEST(InsertErrorHandlers, PropertyGetAndLetEachGetTheirLocalLabel) {
  const std::string out =
      Insert(Crlf({"Public Property Get Value() As Long", "Value = m", "End Property",
                   "Public Property Let Value(ByVal v As Long)", "m = v", "End Property"}),
             "Stock.cls");
  std::size_t labels = 0;
  // Counts the occurrences by restarting each search one character past the last match.
  for (std::size_t at = out.find("\r\nValue_Error:\r\n"); at != std::string::npos;
       at = out.find("\r\nValue_Error:\r\n", at + 1)) {
    ++labels;
  }
  EXPECT_EQ(labels, 2u);
  // The message names the file passed as the second argument, here Stock.cls.
  EXPECT_NE(out.find("\"(Value) of (Stock.cls).\", vbCritical"), std::string::npos);
}

class FixtureHandlerTest : public ::testing::TestWithParam<const char*> {};

// After the formatter, as a run does it; a second pass changes nothing.
TEST_P(FixtureHandlerTest, SecondPassAddsNothing) {
  // Runs the fixture through the formatter first, as a run does. The idempotence check happens
  // inside Insert.
  const std::string formatted = FormatText(Fixture(GetParam()));
  const std::string once = Insert(formatted, GetParam());
  // Each fixture has at least one procedure that gains a handler.
  EXPECT_NE(once, formatted);
  // The unformatted fixture must get at least one label too.
  const std::string raw = Insert(Fixture(GetParam()), GetParam());
  EXPECT_NE(raw.find("_Error:\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ErrorHandlers, FixtureHandlerTest,
                         ::testing::Values("Inventory.cls", "frmOrders.frm", "modLedger.bas",
                                           "modUnix.bas"));

TEST(InsertErrorHandlers, ClassAfterFormatting) {
  // The formatted class fixture with handlers inserted, checked at three procedures.
  const std::string out = Insert(FormatText(Fixture("Inventory.cls")), "Inventory.cls");
  // The IDE's own On Error Resume Next keeps the event handler as it is.
  EXPECT_EQ(out.find("GoTo mTimer_Tick_Error"), std::string::npos);
  // Item keeps its attribute line under the header. The On Error line follows a blank line, and
  // the exit block follows the body.
  EXPECT_NE(out.find(Crlf({"Public Property Get Item(ByVal vntIndexKey As Variant) As StockItem",
                           "Attribute Item.VB_UserMemId = 0", "", "On Error GoTo Item_Error", "",
                           "    Set Item = mCol(vntIndexKey)", "", "", "Exit Property", "",
                           "Item_Error:", ""})),
            std::string::npos);
  // Class_Terminate gets its On Error line after one blank line below the header.
  EXPECT_NE(out.find(Crlf({"Private Sub Class_Terminate()", "",
                           "On Error GoTo "
                           "Class_Terminate_Error"})),
            std::string::npos);
}

// --- handlers in the formatter's layout ------------------------------------------

std::string Formatted(const std::string& text, std::string_view fileName = "Module1.bas",
                      const HandlerTemplate& handler = BoxHandler()) {
  // Events are discarded. By default the box handler is used.
  NoEvents events;
  return InsertFormattedErrorHandlers(text, fileName, handler, events);
}

TEST(InsertFormattedErrorHandlers, HandlerStandsAsTheFormatterPutsIt) {
  // In this layout the On Error line, the body, Exit Sub and the message line are indented, the
  // label stays at column 0, and only the blank lines shown remain.
  EXPECT_EQ(Formatted(FormatText(Crlf({"Attribute VB_Name = \"Module1\"", "Private Sub Foo()",
                                       "For i = 1 To 2", "x = i", "Next", "End Sub"}))),
            Crlf({"Attribute VB_Name = \"Module1\"", "Private Sub Foo()", "",
                  "    On Error GoTo Foo_Error", "    For i = 1 To 2", "        x = i", "    Next",
                  "    Exit Sub", "Foo_Error:", "    " + kFooMessage, "", "End Sub"}));
}

// Whatever the handler and the module: the text the formatter gives for the
// module with its handlers, which neither stage changes again.
TEST(InsertFormattedErrorHandlers, IsTheFormattedTextWithItsHandlers) {
  // This template uses LF breaks, indented Exit and label lines and an extra Resume Next line. The
  // formatter's layout must still result.
  const auto team = std::get<HandlerTemplate>(ParseHandlerTemplate(
      "On Error GoTo {name}_Error\n{code}\n  Exit {kind}\n  {name}_Error:\n"
      "LogError \"{module}\", Err.Description\n  Resume Next\n"));
  for (const HandlerTemplate* handler : {&BoxHandler(), &ReraiseHandler(), &team}) {
    for (const char* fixture : {"Inventory.cls", "frmOrders.frm", "modLedger.bas", "modUnix.bas"}) {
      SCOPED_TRACE(fixture);
      const std::string module = FormatText(Fixture(fixture));
      const std::string out = Formatted(module, fixture, *handler);
      // Inserting directly in formatted form equals formatting the plain insertion.
      EXPECT_EQ(out, FormatText(InsertErrorHandlers(module, fixture, *handler)));
      // The formatter leaves the result as it is, and so does a second formatted insertion.
      EXPECT_EQ(FormatText(out), out);
      EXPECT_EQ(Formatted(out, fixture, *handler), out);
    }
  }
}

// The current-procedure table holds at most 32767 rows.
TEST(InsertErrorHandlers, ProcedureBeyondTheTableLimitIsOverflow) {
  // A header plus bodyRows rows with no End line. The whole rest of the text is then one
  // procedure.
  const auto procedure = [](int bodyRows) {
    std::string text = "Private Sub Foo()\r\n";
    for (int i = 0; i < bodyRows; ++i) text += "x = 1\r\n";
    return text;
  };
  // 32766 body rows plus the header make 32767 rows, which fits.
  EXPECT_NO_THROW(InsertErrorHandlers(procedure(32766), "Module1.bas"));
  try {
    // 32767 body rows make 32768 rows, one past the limit, which must throw a Failure numbered 6.
    InsertErrorHandlers(procedure(32767), "Module1.bas");
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Number(), 6);
  }
}

// --- the stage over the working file ---------------------------------------------

TEST(WriteErrorHandlers, GivesTheNewText) {
  // Writes the module into a working folder tied to the form w. The stage reads it from there.
  SilentFrontEnd view;
  FrmTallowmere w(view);
  WorkingFolder folder(w);
  const std::string module =
      Crlf({"Attribute VB_Name = \"Module1\"", "Private Sub Foo()", "    x = 1", "End Sub",
            "Public Function Bar() As Long", "    Bar = 2", "End Function", "' the end"});
  folder.Write("Module1.bas", module);
  // With the format check off, the stage gives the plain insertion.
  w.SetCheck(kFormatCode, 0);
  const auto text = WriteErrorHandlers(testing::FormRun(w), "Module1.bas");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, InsertErrorHandlers(module, "Module1.bas"));
  // With the code formatted, the handlers are formatted too.
  w.SetCheck(kFormatCode, 1);
  // With it on, the stage gives the formatted insertion.
  EXPECT_EQ(WriteErrorHandlers(testing::FormRun(w), "Module1.bas"),
            FormatText(InsertErrorHandlers(module, "Module1.bas")));
  // The stage returns the new text and leaves the file on disk unchanged.
  EXPECT_EQ(folder.Read("Module1.bas"), module);
  // The stage ends with the progress bar at 100 and no recorded error.
  EXPECT_EQ(w.ProgressValue(), 100);
  EXPECT_TRUE(w.Errors().empty());
}

// The pass keeps the procedure it gathered last (the original's
// ListProcedure), and none in a module without procedures.
TEST(ErrorHandlerPass, KeepsTheLastProcedure) {
  // Foo and Bar are both recognised procedures. A comment line follows Bar.
  const std::string module =
      Crlf({"Attribute VB_Name = \"Module1\"", "Private Sub Foo()", "    x = 1", "End Sub",
            "Public Function Bar() As Long", "    Bar = 2", "End Function", "' the end"});
  LineSource lines(module);
  ErrorHandlerPass pass(lines, "Module1.bas");
  std::string out;
  // Next appends output to out and returns false once the lines run out.
  while (pass.Next(out)) {
  }
  const std::vector<std::string_view> expected = {"Public Function Bar() As Long", "    Bar = 2",
                                                  "End Function"};
  // Procedure() holds exactly Bar's three rows. The trailing comment line is not among them.
  EXPECT_TRUE(std::ranges::equal(pass.Procedure(), expected));
  LineSource none("Option Explicit");
  ErrorHandlerPass empty(none, "Module1.bas");
  while (empty.Next(out)) {
  }
  // With no procedure gathered, it stays empty.
  EXPECT_TRUE(empty.Procedure().empty());
}

TEST(WriteErrorHandlers, ModuleWithoutProceduresGivesItsLinesBack) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  WorkingFolder folder(w);
  folder.Write("Module1.bas", "Option Explicit");
  // Each line comes back CR LF ended, so the single line gains a trailing CR LF.
  EXPECT_EQ(WriteErrorHandlers(testing::FormRun(w), "Module1.bas"),
            std::optional<std::string>("Option Explicit\r\n"));
}

TEST(WriteErrorHandlers, MissingFileShowsTheBoxAndGivesNothing) {
  testing::BoxLog view;
  FrmTallowmere w(view);
  WorkingFolder folder(w);
  // No file of that name is in the working folder, so the stage gives nullopt.
  EXPECT_FALSE(WriteErrorHandlers(testing::FormRun(w), "Gone.bas").has_value());
  ASSERT_EQ(view.boxes.size(), 1u);
  // The box names error 53, the stage as the procedure, and the form. It adds a "File:" line with
  // the working path.
  EXPECT_EQ(view.boxes[0].text,
            "Error 53 (File not found) in procedure\r\n(WriteErrorHandlers) of (frmTallowmere).\r\n"
            "File: " + w.WorkingPath("Gone.bas"));
}

TEST(WriteErrorHandlers, OverlongProcedureShowsTheBoxAndGivesNothing) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  WorkingFolder folder(w);
  // 40000 body rows exceed the row limit.
  std::string module = "Private Sub Foo()\r\n";
  for (int i = 0; i < 40000; ++i) module += "x = 1\r\n";
  folder.Write("Module1.bas", module);
  // The failure is caught inside the stage, which gives nullopt instead of throwing.
  EXPECT_FALSE(WriteErrorHandlers(testing::FormRun(w), "Module1.bas").has_value());
  // With SilentFrontEnd no box is shown, but the form still records one error, number 6, under the
  // stage's name.
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "WriteErrorHandlers");
  EXPECT_EQ(w.Errors()[0].number, 6);
}

}  // namespace
}  // namespace tallowmere
