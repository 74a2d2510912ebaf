#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/failure.h"
#include "core/base/member_attribute.h"
#include "core/form/frm_tallowmere.h"
#include "core/project/line_source.h"
#include "core/steps/format_step.h"
#include "core/transform/code_formatter.h"
#include "support/box_log.h"
#include "transform_helpers.h"
#include "support/form_run.h"

namespace tallowmere {
namespace {

using testing_transform::Crlf;
using testing_transform::Fixture;
using testing_transform::LayoutCase;
using testing_transform::WorkingFolder;
using Lines = std::vector<std::string>;

// Built modules start with this line because, as WithoutAnAttributeLineNothingChanges shows, a
// text with no attribute line at its start is left exactly as it is.
constexpr const char* kNameLine = "Attribute VB_Name = \"M\"";

// Formats and checks that formatting the result again changes nothing.
std::string Format(const std::string& text) {
  // EXPECT rather than ASSERT, so a text that changes on the second pass still yields its first
  // result to the caller's own comparison.
  const std::string once = FormatText(text);
  EXPECT_EQ(FormatText(once), once) << "formatting its own output changed it";
  return once;
}

// A procedure body: the lines stand between a header and its end line, after
// a first statement, so they start 4 blanks in and nothing is pending.
std::string InProcedure(const Lines& lines) {
  // With x = 1 as the first statement, the empty line the formatter puts after a header stands
  // before it, not among the lines under test.
  Lines all = {kNameLine, "Sub S()", "x = 1"};
  all.insert(all.end(), lines.begin(), lines.end());
  all.push_back("End Sub");
  return Crlf(all);
}

std::string FormattedInProcedure(const Lines& lines) {
  // The expected form: header in column 1, the empty line the formatter adds after it, and the
  // first statement 4 blanks in.
  Lines all = {kNameLine, "Sub S()", "", "    x = 1"};
  all.insert(all.end(), lines.begin(), lines.end());
  // The formatter also puts an empty line before the procedure's end line.
  all.push_back("");
  all.push_back("End Sub");
  return Crlf(all);
}

// One module through every common rule at once, compared line for line.
TEST(FormatText, WorkedExampleRowForRow) {
  const std::string module = Crlf({
      "Attribute VB_Name = \"Module1\"",
      "Option Explicit",
      "",
      "Private Type Point",
      "    X As Long",
      "End Type",
      "Public Sub Move(ByVal d As Long)",
      "    Dim i As Long",
      "    i = d",
      "    For i = 1 To d",
      "        If i > 2 Then",
      "            Exit For",
      "        End If",
      "    Next",
      "End Sub",
  });
  // Reading the expected text: Dim lines go to column 1, and the first statement after them gets
  // an empty line after it (here between i = d and For). An empty line is added after End Type and
  // before End Sub, and one after the header; the nested For and If keep 4 blanks per level.
  EXPECT_EQ(Format(module), Crlf({
                                "Attribute VB_Name = \"Module1\"",
                                "Option Explicit",
                                "",
                                "Private Type Point",
                                "    X As Long",
                                "End Type",
                                "",
                                "Public Sub Move(ByVal d As Long)",
                                "",
                                "Dim i As Long",
                                "    i = d",
                                "",
                                "    For i = 1 To d",
                                "        If i > 2 Then",
                                "            Exit For",
                                "        End If",
                                "    Next",
                                "",
                                "End Sub",
                            }));
}

// --- blocks: each opener indents its body, its closer comes back ------------

struct BlockCase {
  // The line that opens the block, written inside a procedure.
  const char* opener;
  // The line that closes the block opened by opener.
  const char* closer;
};

class BlockTest : public ::testing::TestWithParam<BlockCase> {};

// The body line must land 8 blanks in (4 for the procedure, 4 for the block), the closer back at
// 4, and z = 3 after it also at 4, which shows the closer undid exactly one level.
TEST_P(BlockTest, OpenerIndentsBodyAndCloserReturns) {
  const auto& c = GetParam();
  EXPECT_EQ(Format(InProcedure({c.opener, "y = 2", c.closer, "z = 3"})),
            FormattedInProcedure({std::string("    ") + c.opener, "        y = 2",
                                  std::string("    ") + c.closer, "    z = 3"}));
}

// Open with Close counts as a block, with or without a file number after Close; Do closes with any
// of the Loop forms, and a trailing comment after Then or after End If changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Formatter, BlockTest,
    ::testing::Values(BlockCase{"Select Case k", "End Select"},
                      BlockCase{"Open strPath For Input As #1", "Close #1"},
                      BlockCase{"Open strPath For Binary As #f", "Close"},
                      BlockCase{"Do While Not rs.EOF", "Loop"}, BlockCase{"Do Until i > 9", "Loop"},
                      BlockCase{"Do", "Loop While y < 3"}, BlockCase{"Do", "Loop Until y > 3"},
                      BlockCase{"Do", "Loop"},
                      BlockCase{"For i = 1 To 9", "Next i"}, BlockCase{"For Each c In col", "Next"},
                      BlockCase{"While x", "Wend"}, BlockCase{"With lvwOrders", "End With"},
                      BlockCase{"If x Then", "End If"},
                      BlockCase{"If x Then ' only then", "End If ' x"}));

// Words that only begin a longer name, and the block's middle lines, match
// nothing: they keep the indent where they stand.
TEST(FormatText, MiddleLinesAndCloserLikeNamesKeepTheIndent) {
  // Case, Case Else, ElseIf and Else stay at the body's 8 blanks instead of stepping back;
  // NextItem, LoopCount, Wending and Closed begin with block words yet close nothing, and a bare
  // End is no End If.
  EXPECT_EQ(Format(InProcedure({"Select Case k", "Case 1", "y = 2", "Case Else", "End Select",
                                "If a Then", "b = 1", "ElseIf c Then", "b = 2", "Else", "End If",
                                "NextItem = 1", "LoopCount = 0", "Wending = True", "Closed = True",
                                "End"})),
            FormattedInProcedure(
                {"    Select Case k", "        Case 1", "        y = 2", "        Case Else",
                 "    End Select", "    If a Then", "        b = 1", "        ElseIf c Then",
                 "        b = 2", "        Else", "    End If", "    NextItem = 1",
                 "    LoopCount = 0", "    Wending = True", "    Closed = True", "    End"}));
}

// --- Then lines ------------------------------------------------------------

struct ThenCase {
  // The line as read inside the procedure.
  const char* line;
  // The same line as it is expected to be written.
  const char* written;
  // Whether the line after it must be indented one more level.
  bool opens;
};

class ThenLineTest : public ::testing::TestWithParam<ThenCase> {};

// The y = 2 line after the case tells whether it opened a block: 8 blanks if it did, 4 if not.
TEST_P(ThenLineTest, OnlyAThenLineOpensABlock) {
  const auto& c = GetParam();
  EXPECT_EQ(Format(InProcedure({c.line, "y = 2"})),
            FormattedInProcedure({c.written, c.opens ? "        y = 2" : "    y = 2"}));
}

// The cases show the rule goes by how the line ends: Then followed only by a comment opens, but
// Then followed by blanks alone, by a statement, or by a colon does not, nor a Then inside a
// string. ElseIf and the directives never open, while Debug.Print a, b Then does. A tab-led If
// still opens and keeps its tab after the 4 blanks; IfThen is a name.
INSTANTIATE_TEST_SUITE_P(
    Formatter, ThenLineTest,
    ::testing::Values(ThenCase{"If a Then", "    If a Then", true},
                      ThenCase{"If a Then ' why", "    If a Then ' why", true},
                      ThenCase{"If a Then    'why", "    If a Then    'why", true},
                      ThenCase{"If a Then ", "    If a Then ", false},
                      ThenCase{"If a Then  ", "    If a Then  ", false},
                      ThenCase{"If a Then Exit Sub", "    If a Then Exit Sub", false},
                      ThenCase{"If a Then b = 1 ' set b", "    If a Then b = 1 ' set b", false},
                      ThenCase{"If a Then: b = 1", "    If a Then: b = 1", false},
                      ThenCase{"If a = \" Then\" Then b = 1", "    If a = \" Then\" Then b = 1",
                               false},
                      ThenCase{"ElseIf a Then", "    ElseIf a Then", false},
                      ThenCase{"ElseIf a Then ' why", "    ElseIf a Then ' why", false},
                      ThenCase{"#If DEBUG_BUILD Then", "    #If DEBUG_BUILD Then", false},
                      ThenCase{"#ElseIf WIN16 Then", "    #ElseIf WIN16 Then", false},
                      ThenCase{"#End If", "    #End If", false},
                      ThenCase{"Debug.Print a, b Then", "    Debug.Print a, b Then", true},
                      ThenCase{"\tIf a Then", "    \tIf a Then", true},
                      ThenCase{"IfThen = 1", "    IfThen = 1", false}));

// Compiler directives open and close nothing: each takes the indent of the
// code around it, so a procedure after several conditional blocks does not
// drift to the right.
TEST(FormatText, DirectivesTakeTheIndentOfTheCodeAround) {
  // Inside the For, #Const and #If stand at 8 like the code around them, and after Next the indent
  // is back at 4, so the directives added and removed nothing.
  EXPECT_EQ(
      Format(InProcedure({"#If DEBUGMODE Then", "Debug.Print 1", "#ElseIf WIN16 Then", "x = 2",
                          "#Else", "x = 3", "#End If", "For i = 1 To 2", "#Const TRACE = 1",
                          "#If TRACE Then", "y = i", "#End If", "Next", "z = 4"})),
      FormattedInProcedure({"    #If DEBUGMODE Then", "    Debug.Print 1", "    #ElseIf WIN16 Then",
                            "    x = 2", "    #Else", "    x = 3", "    #End If",
                            "    For i = 1 To 2", "        #Const TRACE = 1",
                            "        #If TRACE Then", "        y = i", "        #End If",
                            "    Next", "    z = 4"}));
}

// --- comments --------------------------------------------------------------

TEST(FormatText, CommentGoesToColumnOneAndKeepsTheSurroundingIndent) {
  // Both comment lines, the indented one and the bare apostrophe, go to column 1, and y = 2 and
  // Next show the For's indent was kept across them.
  EXPECT_EQ(
      Format(InProcedure({"For i = 1 To 2", "      ' step", "y = 2", "'", "Next"})),
      FormattedInProcedure({"    For i = 1 To 2", "' step", "        y = 2", "'", "    Next"}));
}

TEST(FormatText, CommentedOutIfOpensFromColumnOne) {
  // The commented If stands in column 1 and, ending in Then, opens from there: y = 2 gets 4 blanks
  // where the With would have given it 12, and End With falls back to column 1.
  EXPECT_EQ(Format(InProcedure({"For i = 1 To 2", "With o", "'If a Then", "y = 2", "End With"})),
            FormattedInProcedure(
                {"    For i = 1 To 2", "        With o", "'If a Then", "    y = 2", "End With"}));
}

TEST(FormatText, CommentedOutEndIfClosesNothing) {
  // y = 3 stays at 8 blanks, so the commented End If did not close the If; the real End If does.
  EXPECT_EQ(Format(InProcedure({"If b Then", "'End If", "y = 3", "End If"})),
            FormattedInProcedure({"    If b Then", "'End If", "        y = 3", "    End If"}));
}

TEST(FormatText, CommentAfterDeclarationsTakesThePlaceOfTheEmptyLine) {
  // The comment stands where the empty line after the Dim block would go, and no empty line
  // follows a = 1 either.
  EXPECT_EQ(
      Format(Crlf({kNameLine, "Sub S()", "Dim a As Long", "' count", "a = 1", "b = 2", "End Sub"})),
      Crlf({kNameLine, "Sub S()", "", "Dim a As Long", "' count", "    a = 1", "    b = 2", "",
            "End Sub"}));
}

// --- tabs, continued lines ----------------------------------------------------

TEST(FormatText, TabIndentedLinesKeepTheirTabAndMatchNoLineStart) {
  // Each tab line gets the current 8 blanks before its tab; the tab-led Next and End Sub close
  // nothing, so the final Next closes the For.
  EXPECT_EQ(Format(InProcedure({"For i = 1 To 2", "\ty = 2", "\tNext", "\tEnd Sub", "Next"})),
            FormattedInProcedure({"    For i = 1 To 2", "        \ty = 2", "        \tNext",
                                  "        \tEnd Sub", "    Next"}));
}

TEST(FormatText, ContinuedHeaderGetsNoEmptyLineInsideTheStatement) {
  // The continued part goes to 4 blanks, and the expected text holds no empty line between the
  // header's last part and Total = a + b; only End Function gets its empty line before it.
  EXPECT_EQ(Format(Crlf({kNameLine, "Public Function Total(ByVal a As Long, _",
                         "                      ByVal b As Long) As Long", "    Total = a + b",
                         "End Function"})),
            Crlf({kNameLine, "Public Function Total(ByVal a As Long, _",
                  "    ByVal b As Long) As Long", "    Total = a + b", "", "End Function"}));
}

TEST(FormatText, ContinuedFirstStatementLeavesTheEmptyLineToItsLastPart) {
  // The empty line owed after the Dim block comes after "FROM Customers", the statement's last
  // part, not between its two parts.
  EXPECT_EQ(Format(Crlf({kNameLine, "Sub S()", "Dim s As String", "s = \"SELECT Name \" & _",
                         "    \"FROM Customers\"", "Debug.Print s", "End Sub"})),
            Crlf({kNameLine, "Sub S()", "", "Dim s As String", "    s = \"SELECT Name \" & _",
                  "    \"FROM Customers\"", "", "    Debug.Print s", "", "End Sub"}));
}

// --- indents below zero and beyond 16 bits ------------------------------------

TEST(FormatText, CloserAtIndentZeroLeavesLinesInColumnOneUntilOpenersCatchUp) {
  // Worked trace: the header leaves 4; Next takes it to 0, Wend to -4, both written in column 1;
  // For i at -4 opens to 0, so x = 1 is in column 1; For j opens to 4, giving y = 1 its 4 blanks;
  // the two Nexts go back to -4. An indent of zero or below writes the line in column 1.
  EXPECT_EQ(Format(Crlf({kNameLine, "Sub S()", "Next", "    Wend", "For i = 1 To 2", "x = 1",
                         "For j = 1 To 2", "y = 1", "Next", "Next", "End Sub", "z = 1"})),
            Crlf({kNameLine, "Sub S()", "", "Next", "Wend", "For i = 1 To 2", "x = 1",
                  "For j = 1 To 2", "    y = 1", "Next", "Next", "", "End Sub", "z = 1"}));
}

// The header and then the line the given number of times, with no End Sub, so the indent the lines
// build is never undone.
std::string Repeated(const std::string& line, int times) {
  std::string text = Crlf({kNameLine, "Sub S()"});
  for (int i = 0; i < times; ++i) text += line + "\r\n";
  return text;
}

// Gives 0 when FormatText returns normally and the Failure's number when it throws one; any other
// exception passes on to the test.
int FailureNumber(const std::string& text) {
  try {
    FormatText(text);
  } catch (const Failure& failure) {
    return failure.Number();
  }
  return 0;
}

// The header leaves the indent at 4; each opener adds 4, each closer takes 4
// away, and the indent is a 16-bit number.
TEST(FormatText, IndentBeyondSixteenBitsIsOverflow) {
  // Worked numbers: 8190 Fors leave 4 + 8190 * 4 = 32764, within the largest 16-bit value 32767,
  // while 8191 would reach 32768 and fails with 6.
  EXPECT_EQ(FailureNumber(Repeated("For i = 1 To 2", 8190)), 0);
  EXPECT_EQ(FailureNumber(Repeated("For i = 1 To 2", 8191)), 6);
  // Downward: 8193 Nexts reach 4 - 8193 * 4 = -32768, the smallest 16-bit value, and 8194 would
  // reach -32772 and fails with 6.
  EXPECT_EQ(FailureNumber(Repeated("Next", 8193)), 0);
  EXPECT_EQ(FailureNumber(Repeated("Next", 8194)), 6);
}

// --- procedure headers, ends and declarations --------------------------------

struct HeaderCase {
  // A procedure header as it should stand in column 1.
  const char* header;
  // The matching end line, possibly with a comment after it.
  const char* end;
};

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// Every input line carries 2 leading blanks, so the expected text shows the header, the Dim and
// the end line pulled to column 1 and the statements reindented from 4.
TEST_P(HeaderTest, HeaderAndEndInColumnOneWithEmptyLinesInside) {
  const auto& c = GetParam();
  const std::string header = c.header;
  EXPECT_EQ(Format(Crlf({kNameLine, "Option Explicit", "  " + header, "  Dim v As Long", "  v = 1",
                         "  If v Then", "  v = 2", "  End If", std::string("  ") + c.end})),
            Crlf({kNameLine, "Option Explicit", header, "", "Dim v As Long", "    v = 1", "",
                  "    If v Then", "        v = 2", "    End If", "", c.end}));
}

// Sub, Function and the three Property kinds, each with and without a scope word, and an end line
// with a trailing comment.
INSTANTIATE_TEST_SUITE_P(
    Formatter, HeaderTest,
    ::testing::Values(HeaderCase{"Sub Main()", "End Sub"},
                      HeaderCase{"Private Sub Form_Load()", "End Sub"},
                      HeaderCase{"Public Sub Refresh()", "End Sub"},
                      HeaderCase{"Property Get Value() As Long", "End Property"},
                      HeaderCase{"Private Property Let Value(ByVal v As Long)", "End Property"},
                      HeaderCase{"Public Property Set Font(ByVal f As StdFont)", "End Property"},
                      HeaderCase{"Function Calc() As Long", "End Function"},
                      HeaderCase{"Private Function Calc() As Long", "End Function ' Calc"},
                      HeaderCase{"Public Function Calc() As Long", "End Function"}));

TEST(FormatText, HeaderDirectlyFollowedByItsEndGetsTwoEmptyLines) {
  // With no statement between them, the empty line after the header and the one before the end
  // both appear.
  EXPECT_EQ(Format(Crlf({kNameLine, "Private Sub Class_Initialize()", "End Sub"})),
            Crlf({kNameLine, "Private Sub Class_Initialize()", "", "", "End Sub"}));
}

TEST(FormatText, DeclarationsAndDeclarationBlocks) {
  // Declare lines and variables run on without empty lines; an empty line goes before each Type
  // block and after each End Type, so the Consts stand in a group of their own and the text ends
  // with an empty line after the last End Type.
  EXPECT_EQ(Format(Crlf({
                kNameLine,
                "Option Explicit",
                "",
                "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
                "Public Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
                "Private mCount As Long",
                "Private Type Pair",
                "    A As Long",
                "End Type",
                "Public Const LIMIT As Long = 10",
                "Const LOCAL_LIMIT = 5",
                "Type Loose",
                "End Type",
            })),
            Crlf({
                kNameLine,
                "Option Explicit",
                "",
                "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
                "Public Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
                "Private mCount As Long",
                "",
                "Private Type Pair",
                "    A As Long",
                "End Type",
                "",
                "Public Const LIMIT As Long = 10",
                "Const LOCAL_LIMIT = 5",
                "",
                "Type Loose",
                "End Type",
                "",
            }));
}

// Each rule of where a line stands, on a small module: what it reads and
// what is written.
class LayoutRuleTest : public ::testing::TestWithParam<LayoutCase> {};

// ReadText and WrittenText give the case's module before and after; Format also checks that a
// second pass changes nothing.
TEST_P(LayoutRuleTest, WritesTheLayout) {
  EXPECT_EQ(Format(GetParam().ReadText()), GetParam().WrittenText());
}

// Among these cases: a label alone or with only a comment goes to column 1 while Retry: with a
// statement keeps its indent; a Static Sub with no body gets its two empty lines; inside a Type, a
// field named Next or Do closes and opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Formatter, LayoutRuleTest,
    ::testing::Values(
        // A bare Do opens its loop, so the procedure after Loop While keeps
        // its level.
        LayoutCase{"BareDoOpensALoop",
                   {"Sub S()", "Do", "x = x + 1", "Loop While x < 3", "y = x", "End Sub"},
                   {"Sub S()", "", "    Do", "        x = x + 1", "    Loop While x < 3",
                    "    y = x", "", "End Sub"}},
        LayoutCase{"DoWithItsCommentOpensALoop",
                   {"Sub S()", "x = 0", "Do ' wait", "DoEvents", "Loop Until x", "End Sub"},
                   {"Sub S()", "", "    x = 0", "    Do ' wait", "        DoEvents",
                    "    Loop Until x", "", "End Sub"}},
        // Inside a Type only End Type means anything: fields named after
        // block words are fields.
        LayoutCase{"TypeFieldsNamedAfterBlockWords",
                   {"Private Type Node", "Next As Long", "  Loop As Integer", "Type As Byte",
                    "' the payload", "Do As String", "End Type", "Private mHead As Node"},
                   {"", "Private Type Node", "    Next As Long", "    Loop As Integer",
                    "    Type As Byte", "' the payload", "    Do As String", "End Type", "",
                    "Private mHead As Node"}},
        // Enum members get no empty line among them; End Enum closes its
        // block in column 1, as End Type does.
        LayoutCase{"EnumMembersAndEndEnum",
                   {"Option Explicit", "Private mCount As Long", "Public Enum Color", "  Red = 1",
                    "  Green = 2", "  Blue", "  End Enum", "Enum Size", "Small", "End Enum",
                    "Private mSize As Size"},
                   {"Option Explicit", "Private mCount As Long", "", "Public Enum Color",
                    "    Red = 1", "    Green = 2", "    Blue", "End Enum", "", "Enum Size",
                    "    Small", "End Enum", "", "Private mSize As Size"}},
        // Outside procedures every line stands in column 1.
        LayoutCase{"ModuleLevelLinesInColumnOne",
                   {"Option Explicit", "Private mA As Long", "  Const LIMIT = 5",
                    "    Global gB As Long",
                    "  Declare Function GetTickCount Lib \"kernel32\" () As Long",
                    "  Event Changed()", "  DefInt I-N", "  #If DEBUG_BUILD Then",
                    "  Const TRACE = True", "  #End If", "Sub S()", "x = 1", "End Sub",
                    "  Const AFTER = 1"},
                   {"Option Explicit", "Private mA As Long", "Const LIMIT = 5", "",
                    "Global gB As Long", "Declare Function GetTickCount Lib \"kernel32\" () As Long",
                    "Event Changed()", "DefInt I-N", "#If DEBUG_BUILD Then", "Const TRACE = True",
                    "#End If", "Sub S()", "", "    x = 1", "", "End Sub", "Const AFTER = 1"}},
        // VB takes a line label only in column 1; a word that is a
        // statement of its own, or a label with a statement after it, stays
        // where it stands.
        LayoutCase{"LabelsInColumnOne",
                   {"Function F() As Long", "On Error GoTo F_Error", "For i = 1 To 2",
                    "If i = 1 Then GoTo NextItem", "F = i", "NextItem: ' skip", "Next",
                    "Exit Function", "F_Error:", "F = -1", "Retry:  x = 1", "End Function"},
                   {"Function F() As Long", "", "    On Error GoTo F_Error", "    For i = 1 To 2",
                    "        If i = 1 Then GoTo NextItem", "        F = i", "NextItem: ' skip",
                    "    Next", "    Exit Function", "F_Error:", "    F = -1",
                    "    Retry:  x = 1", "", "End Function"}},
        // A Friend or a Static procedure is a procedure like any other.
        LayoutCase{"FriendAndStaticHeaders",
                   {"Friend Sub Reset()", "n = 0", "End Sub",
                    "Public Static Function Tick() As Long", "Tick = 1", "End Function",
                    "Static Sub Count()", "End Sub"},
                   {"Friend Sub Reset()", "", "    n = 0", "", "End Sub",
                    "Public Static Function Tick() As Long", "", "    Tick = 1", "",
                    "End Function", "Static Sub Count()", "", "", "End Sub"}}),
    testing_transform::LayoutCaseName);

// --- the part before the first attribute line ---------------------------------

// The designer's lines are VB's: blank lines and trailing blanks stay.
TEST(FormatText, DesignerLinesPassThroughByteForByte) {
  // Trailing blanks on the Begin line and a blanks-only line are kept, which the rest of the
  // module's formatting would otherwise drop.
  const Lines designer = {"VERSION 5.00",
                          "Begin VB.Form frmMain ",
                          "   Caption         =   \"Main\"",
                          "   ",
                          "",
                          "   Begin VB.Timer tmrPoll ",
                          "      Interval        =   500",
                          "   End",
                          "End"};
  Lines read = designer;
  Lines written = designer;
  // Only the lines from the attribute on are formatted: the procedure gets its empty lines and
  // Poll its 4 blanks.
  for (const char* line :
       {"Attribute VB_Name = \"frmMain\"", "Private Sub tmrPoll_Timer()", "  Poll", "End Sub"}) {
    read.push_back(line);
  }
  for (const char* line : {"Attribute VB_Name = \"frmMain\"", "Private Sub tmrPoll_Timer()", "",
                           "    Poll", "", "End Sub"}) {
    written.push_back(line);
  }
  EXPECT_EQ(Format(Crlf(read)), Crlf(written));
}

TEST(FormatText, WithoutAnAttributeLineNothingChanges) {
  // The attribute line here has leading blanks, so it does not count as the start of the module,
  // and not even the blanks-only line is touched.
  const std::string module =
      Crlf({"  Sub S()", "", "  If a Then", "   ", "  Attribute VB_Name = \"M\"", "End Sub"});
  EXPECT_EQ(Format(module), module);
}

TEST(FormatText, EmptyTextStaysEmptyAndLineFeedsBecomeLineBreaks) {
  // An empty text stays empty; a line of blanks at the end is dropped, and bare line feeds come
  // out as CR LF with a line break added after the last line.
  EXPECT_EQ(Format(""), "");
  EXPECT_EQ(Format("Attribute VB_Name = \"M\"\r\n  \r\n"), Crlf({kNameLine}));
  EXPECT_EQ(Format("Attribute VB_Name = \"M\"\nSub S()\n  x = 1\nEnd Sub"),
            Crlf({kNameLine, "Sub S()", "", "    x = 1", "", "End Sub"}));
}

// --- member attributes --------------------------------------------------------

TEST(IsMemberAttribute, AWordWithADotAfterAttribute) {
  // Leading blanks before Attribute are allowed; the word after it must hold a dot.
  EXPECT_TRUE(IsMemberAttribute("Attribute Item.VB_UserMemId = 0"));
  EXPECT_TRUE(IsMemberAttribute("    Attribute Click.VB_Description = \"Fires.\""));
  EXPECT_TRUE(IsMemberAttribute("Attribute mTimer.VB_VarHelpID = -1"));
  EXPECT_FALSE(IsMemberAttribute("Attribute VB_Name = \"Module1\""));
  // This line has a dot, but not in the word right after Attribute.
  EXPECT_FALSE(IsMemberAttribute("Attribute VB_Description = \"Holds v1.2 data\""));
  // Two blanks after Attribute, a leading tab, a longer word, lower case or a comment sign each
  // make the line not a member attribute.
  EXPECT_FALSE(IsMemberAttribute("Attribute  Item.VB_UserMemId = 0"));
  EXPECT_FALSE(IsMemberAttribute("\tAttribute Item.VB_UserMemId = 0"));
  EXPECT_FALSE(IsMemberAttribute("Attributes.Item = 0"));
  EXPECT_FALSE(IsMemberAttribute("attribute Item.VB_UserMemId = 0"));
  EXPECT_FALSE(IsMemberAttribute("' Attribute Item.VB_UserMemId = 0"));
}

TEST(FormatText, MemberAttributesStayDirectlyUnderTheirDeclarationInColumnOne) {
  // The indented attribute lines go to column 1, the empty line between the two NewEnum attributes
  // is dropped, and the empty line owed after each header comes only after its attributes.
  EXPECT_EQ(Format(Crlf({
                "Attribute VB_Name = \"Stock\"",
                "Option Explicit",
                "Private WithEvents mTimer As CTimer",
                "  Attribute mTimer.VB_VarHelpID = -1",
                "Public Event Changed(ByVal Key As String)",
                "Attribute Changed.VB_Description = \"Raised after a change.\"",
                "Public Property Get Item(ByVal i As Long) As Variant",
                "Attribute Item.VB_UserMemId = 0",
                "    Item = mItems(i)",
                "End Property",
                "Public Function NewEnum() As IUnknown",
                "    Attribute NewEnum.VB_UserMemId = -4",
                "",
                "Attribute NewEnum.VB_MemberFlags = \"40\"",
                "Set NewEnum = mCol.[_NewEnum]",
                "End Function",
            })),
            Crlf({
                "Attribute VB_Name = \"Stock\"",
                "Option Explicit",
                "Private WithEvents mTimer As CTimer",
                "Attribute mTimer.VB_VarHelpID = -1",
                "Public Event Changed(ByVal Key As String)",
                "Attribute Changed.VB_Description = \"Raised after a change.\"",
                "Public Property Get Item(ByVal i As Long) As Variant",
                "Attribute Item.VB_UserMemId = 0",
                "",
                "    Item = mItems(i)",
                "",
                "End Property",
                "Public Function NewEnum() As IUnknown",
                "Attribute NewEnum.VB_UserMemId = -4",
                "Attribute NewEnum.VB_MemberFlags = \"40\"",
                "",
                "    Set NewEnum = mCol.[_NewEnum]",
                "",
                "End Function",
            }));
}

// The line after an attribute is formatted as if the attribute were not
// there: same indent, and a first statement still gets its empty line.
TEST(FormatText, MemberAttributeChangesNoState) {
  // Under the Dim the attribute stays in column 1 and a = 1 still gets the empty line after it;
  // inside the For, b = a still gets 8 blanks.
  EXPECT_EQ(
      Format(Crlf({kNameLine, "Sub S()", "Dim a As Long", "Attribute a.VB_VarHelpID = -1", "a = 1",
                   "For a = 1 To 2", "Attribute b.VB_VarHelpID = -1", "b = a", "Next", "End Sub"})),
      Crlf({kNameLine, "Sub S()", "", "Dim a As Long", "Attribute a.VB_VarHelpID = -1", "    a = 1",
            "", "    For a = 1 To 2", "Attribute b.VB_VarHelpID = -1", "        b = a", "    Next",
            "", "End Sub"}));
}

// --- realistic modules --------------------------------------------------------

// Every module of the fixtures and the example: formatting what the
// formatter wrote changes nothing.
TEST(FormatText, FormattingItsOwnOutputChangesNoModule) {
  namespace fs = std::filesystem;
  // Counts the modules checked, so an empty walk cannot pass unnoticed.
  int modules = 0;
  for (const fs::path& root : {fs::path(TALLOWMERE_FIXTURES_DIR),
                              fs::path(TALLOWMERE_SOURCE_DIR) / "examples"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string extension = entry.path().extension().string();
      // A 4-character extension starting with a dot can only match at a dot in the joined list, so
      // it matches only a whole entry; the comparison is case-sensitive, as .Dsr shows.
      if (!entry.is_regular_file() || extension.size() != 4 ||
          std::string_view(".bas.cls.frm.ctl.pag.dob.Dsr").find(extension) == std::string::npos) {
        continue;
      }
      SCOPED_TRACE(entry.path().string());
      // Only idempotence is checked here; the expected layout of these files is covered by the
      // tests below.
      const std::string once = FormatText(testing::ReadFile(entry.path()));
      EXPECT_EQ(FormatText(once), once);
      ++modules;
    }
  }
  EXPECT_GT(modules, 0) << "no module found";
}

TEST(FormatText, ClassKeepsItsHeaderAndEveryMemberAttributeUnderItsMember) {
  // The fixture is a class with a header block, member attributes and a comment line with bytes
  // above 127.
  const std::string formatted = FormatText(Fixture("Inventory.cls"));
  // The class header and the module attributes pass through or stay in
  // column 1, unchanged.
  const std::string header = Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True"});
  // The class header block stands before the first attribute line, so it must come out unchanged.
  EXPECT_EQ(formatted.substr(0, header.size()), header);
  // Each piece must appear as is: attributes still under their members, the empty line owed after
  // a header placed after its attributes, and the comment line with bytes above 127 kept byte for
  // byte.
  for (const char* pair : {
           "Private WithEvents mTimer As CTimer\r\nAttribute mTimer.VB_VarHelpID = -1\r\n",
           "Public Property Get Item(ByVal vntIndexKey As Variant) As StockItem\r\n"
           "Attribute Item.VB_UserMemId = 0\r\n\r\n    Set Item = mCol(vntIndexKey)\r\n",
           "Public Property Get NewEnum() As IUnknown\r\nAttribute NewEnum.VB_UserMemId = -4\r\n"
           "Attribute NewEnum.VB_MemberFlags = \"40\"\r\n\r\n",
           "' Preise in Euro (\x80), Gr\xF6\xDF"
           "e in cm.\r\n",
       }) {
    EXPECT_NE(formatted.find(pair), std::string::npos) << pair;
  }
}

TEST(FormatText, ModuleWithNestedBlocks) {
  // Case lines stay at the Select's body level, the If inside a Case is not indented further, and
  // the trailing comment after ElseIf Then stays on its line.
  const std::string formatted = FormatText(Fixture("modLedger.bas"));
  EXPECT_NE(formatted.find(Crlf({
                "        For i = 0 To mCount - 1",
                "            With mEntries(i)",
                "                If .Amount = 0 Then GoTo NextEntry",
                "                Select Case Kind",
                "                    Case ekDebit",
                "                    If .Amount < 0 Then",
                "                        strLine = .Account & \";\" & Format$(-.Amount, \"0.00\")",
                "                        ElseIf .Amount > 100000 Then ' large amounts are checked "
                "twice",
            })),
            std::string::npos);
  // The label goes to column 1 between End With and Next i, which keeps its 8 blanks.
  EXPECT_NE(formatted.find(Crlf({
                "            End With",
                "NextEntry:",
                "        Next i",
                "    Close #intFile",
                "",
                "End Sub",
            })),
            std::string::npos);
}

// --- the stage over the working file ---------------------------------------------

TEST(FormatCode, GivesTheFormattedWorkingFileAndWritesNothing) {
  // SilentFrontEnd shows nothing, so failures can only be seen through w.Errors().
  SilentFrontEnd view;
  FrmTallowmere w(view);
  WorkingFolder folder(w);
  const std::string module = Fixture("frmOrders.frm");
  folder.Write("frmOrders.frm", module);
  // FormRun builds a run for this window; FormatCode gives the formatted text back as an optional
  // value.
  const auto text = FormatCode(testing::FormRun(w), "frmOrders.frm");
  ASSERT_TRUE(text.has_value());
  // The stage's text is exactly what FormatText gives for the file's contents.
  EXPECT_EQ(*text, FormatText(module));
  // The working file on disk is left as it was: writing it is not this stage's job.
  EXPECT_EQ(folder.Read("frmOrders.frm"), module);
  EXPECT_TRUE(w.Errors().empty());
}

// The progress follows the lines as written: 25 for the name line and 17 for
// the other line once its 40 blanks are gone, of a file of 82 bytes.
TEST(FormatCode, ProgressCountsTheLinesAsWritten) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  WorkingFolder folder(w);
  folder.Write("M.bas", Crlf({kNameLine, std::string(40, ' ') + "Option Explicit"}));
  ASSERT_TRUE(FormatCode(testing::FormRun(w), "M.bas").has_value());
  // 25 + 17 = 42 bytes written of 82 read is 51.2 percent, shown as 51, which the window caption
  // repeats.
  EXPECT_EQ(w.ProgressValue(), 51);
  EXPECT_EQ(w.Caption(), "Tallowmere - 51 %");
}

TEST(FormatCode, EmptyLinesPutInCanCarryTheBarToItsEnd) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  WorkingFolder folder(w);
  // Read, the file has 50 bytes; written, with two empty lines and 4 blanks added, it has 58.
  folder.Write("M.bas", Crlf({kNameLine, "Sub S()", "x = 1", "End Sub"}));
  ASSERT_TRUE(FormatCode(testing::FormRun(w), "M.bas").has_value());
  // Though the written bytes exceed the file's size, the value reads exactly 100 and no error is
  // recorded.
  EXPECT_EQ(w.ProgressValue(), 100);
  EXPECT_TRUE(w.Errors().empty());
}

TEST(FormatCode, MissingFileShowsTheBoxAndGivesNothing) {
  // BoxLog records each message box the window shows, so the box text can be checked.
  testing::BoxLog view;
  FrmTallowmere w(view);
  WorkingFolder folder(w);
  // With no such file, FormatCode gives no value and shows one box with error 53, the procedure,
  // the form and the full working path.
  EXPECT_FALSE(FormatCode(testing::FormRun(w), "Gone.bas").has_value());
  ASSERT_EQ(view.boxes.size(), 1u);
  EXPECT_EQ(view.boxes[0].text,
            "Error 53 (File not found) in procedure\r\n(FormatCode) of (frmTallowmere).\r\n"
            "File: " + w.WorkingPath("Gone.bas"));
}

TEST(FormatCode, IndentOverflowShowsTheBoxAndGivesNothing) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  WorkingFolder folder(w);
  // The same 8194 Nexts that make FormatText fail with 6 in IndentBeyondSixteenBitsIsOverflow.
  folder.Write("M.bas", Repeated("Next", 8194));
  // FormatCode catches the Failure, records it as one error under its own name with the
  // description Overflow, and gives no text.
  EXPECT_FALSE(FormatCode(testing::FormRun(w), "M.bas").has_value());
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "FormatCode");
  EXPECT_EQ(w.Errors()[0].number, 6);
  EXPECT_EQ(w.Errors()[0].description, "Overflow");
}

}  // namespace
}  // namespace tallowmere
