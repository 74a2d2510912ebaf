/*
 * Tests of the first cleaning, which joins continued lines, splits declaration lists, turns
 * module-level Dim into Private, removes comments when asked and collects the module's object
 * names into a RowTable. Most tests run CleanedOn on a FrmTallowmere with a SilentFrontEnd.
 * CleaningTable compares the lines that follow a fixed module header, and ModuleTable compares
 * whole texts, with their file names, and the object rows they give. The GetWordAt tables pin the
 * word cutting at a 1-based start. The stage tests check that FirstCleaning rewrites a file of the
 * working folder, reports failures on the form and resets its progress.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/base/failure.h"
#include "core/form/frm_tallowmere.h"
#include "core/prepare/first_cleaning.h"
#include "core/prepare/get_word_at.h"
#include "core/prepare/object_names.h"
#include "core/prepare_helpers.h"
#include "core/run/clean_project.h"
#include "core/run/cleaning_run.h"
#include "core/steps/first_cleaning_step.h"
#include "support/form_run.h"

namespace tallowmere {
namespace {

using testing_prepare::CleanedOn;

using testing_prepare::Crlf;
using testing_prepare::WorkingFolderTest;

// The cleaning of a text given as lines after a module header.
struct CleaningCase {
  // Also the test name through CaseName, so it may hold only letters, digits and underscores and
  // must differ from every other case of its instantiation.
  const char* name;
  std::vector<std::string> lines;     // after "Attribute VB_Name"
  std::vector<std::string> expected;  // the lines the cleaning gives for them
  // True sets the kRemoveComments check to 1 before the cleaning; false leaves the check as a new
  // form has it.
  bool removeComments = false;
};

// Google Test finds this through argument-dependent lookup, so a failing case prints its name
// instead of the raw bytes of the struct.
void PrintTo(const CleaningCase& c, std::ostream* os) { *os << c.name; }

// Puts the header line of a module named modTest before the given lines, so the cleaning finds a
// header end ahead of them, and ends each line with CR LF. With lastEnded false the last line has
// no ending: {"a", "b"} gives the header, CR LF, a, CR LF, b.
std::string Lines(const std::vector<std::string>& lines, bool lastEnded = true) {
  std::string text = "Attribute VB_Name = \"modTest\"\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    // The last line (i + 1 == lines.size()) gets CR LF only when lastEnded is true; an empty list
    // gives the header line alone.
    if (lastEnded || i + 1 < lines.size()) text += "\r\n";
  }
  return text;
}

// Runs on a new form and a new RowTable for each case, so an option or object row of one case
// never reaches the next. The object rows are thrown away here.
std::string Cleaned(const CleaningCase& c, bool lastEnded = true) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  if (c.removeComments) w.SetCheck(kRemoveComments, 1);
  RowTable objects;
  std::string out = CleanedOn(w, "modTest.bas", Lines(c.lines, lastEnded), objects);
  // EXPECT_TRUE does not stop the test, so the text is still returned and compared even after the
  // cleaning has reported an error.
  EXPECT_TRUE(w.Errors().empty());
  return out;
}

class CleaningTable : public ::testing::TestWithParam<CleaningCase> {};

TEST_P(CleaningTable, GivesTheExpectedLines) {
  EXPECT_EQ(Cleaned(GetParam()), Lines(GetParam().expected));
}

// Names each test after its case, for example
// Joining/CleaningTable.GivesTheExpectedLines/ContinuedSql.
std::string CaseName(const ::testing::TestParamInfo<CleaningCase>& info) { return info.param.name; }

// A line that ends in a blank and "_" takes in the next line: the "_" goes, the blank before it
// stays and the leading blanks of the line taken in go. "my_" has no blank before its underscore,
// so it continues nothing. A Dim list joined this way is split again, one declaration per line.
INSTANTIATE_TEST_SUITE_P(
    Joining, CleaningTable,
    ::testing::Values(
        CleaningCase{
            "ContinuedSql",
            {"Sub Main()", "    sql = \"SELECT Name, Total \" & _",
             "          \"FROM Invoices \" & _", "          \"WHERE Paid = 0\"", "End Sub"},
            {"Sub Main()",
             "    sql = \"SELECT Name, Total \" & \"FROM Invoices \" & "
             "\"WHERE Paid = 0\"",
             "End Sub"}},
        // The comma before the break joins with the blank kept, and the
        // joined declaration is split again; split-off lines start at
        // column 1, the formatter indents them.
        CleaningCase{
            "CommaBeforeTheBreak",
            {"Sub Main()", "    Dim total As Currency, _", "        count As Long", "End Sub"},
            {"Sub Main()", "    Dim total As Currency", "Dim count As Long", "End Sub"}},
        CleaningCase{"ModuleLevelDeclarationOverTwoLines",
                     {"Dim mTotal As Currency, _", "    mCount As Long"},
                     {"Private mTotal As Currency", "Private mCount As Long"}},
        // A continuation line of blanks only is taken whole and ends the
        // statement.
        CleaningCase{"BlankContinuationLine", {"x = 1 _", "   ", "y = 2"}, {"x = 1    ", "y = 2"}},
        CleaningCase{"UnderscoreWithoutBlank", {"x = my_", "y = 2"}, {"x = my_", "y = 2"}},
        // Comments in the lines taken in are not removed: only the first
        // line of a statement gets the comment step.
        CleaningCase{"CommentOnTheLastPieceStays",
                     {"x = Foo(1, _", "        2) ' second"},
                     {"x = Foo(1, 2) ' second"},
                     true}),
    CaseName);

// The IDE reads a member's attribute only directly under the member's line:
// after a split it stays under the line of the name it belongs to.
INSTANTIATE_TEST_SUITE_P(
    MemberAttributes, CleaningTable,
    ::testing::Values(
        CleaningCase{"UnderTheFirstName",
                     {"Public WithEvents sel As FileSelector, previewKey As Boolean",
                      "Attribute sel.VB_VarHelpID = -1", "Private mTotal As Long"},
                     {"Public WithEvents sel As FileSelector", "Attribute sel.VB_VarHelpID = -1",
                      "Public previewKey As Boolean", "Private mTotal As Long"}},
        CleaningCase{
            "UnderTheNameItBelongsTo",
            {"Dim a As Long, WithEvents tmrPoll As CTimer", "Attribute TMRPOLL.VB_VarHelpID = -1"},
            {"Private a As Long", "Private WithEvents tmrPoll As CTimer",
             "Attribute TMRPOLL.VB_VarHelpID = -1"}},
        CleaningCase{"AnUnsplitLineKeepsItsAttribute",
                     {"Public WithEvents sel As FileSelector", "Attribute sel.VB_VarHelpID = -1",
                      "Public a As Long, b As Long"},
                     {"Public WithEvents sel As FileSelector", "Attribute sel.VB_VarHelpID = -1",
                      "Public a As Long", "Public b As Long"}}),
    CaseName);

// With lastEnded false the text stops right after a continued line. The "_" is dropped with
// nothing to join, its blank stays, and the cleaned text still ends in CR LF, as the expected
// Lines give it. The second pair shows the same for a joined statement whose last piece is
// continued: "x = 1 + " and "2 " give "x = 1 + 2 ".
TEST(FirstCleaningJoin, ContinuedLastLineKeepsItsBlank) {
  CleaningCase c{"", {"Sub Main()", "    x = 1 + _"}, {}};
  EXPECT_EQ(Cleaned(c, false), Lines({"Sub Main()", "    x = 1 + "}));
  c.lines = {"Sub Main()", "    x = 1 + _", "        2 _"};
  EXPECT_EQ(Cleaned(c, false), Lines({"Sub Main()", "    x = 1 + 2 "}));
}

// The joined lines count into the progress: a text whose bulk sits in lines
// taken in by joining still ends at 100 %.
TEST(FirstCleaningJoin, JoinedLinesCountIntoTheProgress) {
  // The 400-byte literal sits on the continuation line, so most bytes of the text are read by the
  // joining, and the progress can reach 100 only if those bytes are counted.
  SilentFrontEnd view;
  FrmTallowmere w(view);
  const std::string text = Crlf({"Attribute VB_Name = \"modTest\"", "s = \"a\" & _",
                                 "    \"" + std::string(400, 'b') + "\""});
  RowTable objects;
  CleanedOn(w, "modTest.bas", text, objects);
  // CleanedOn leaves the progress at 100; the FirstCleaning stage further down resets it to 0.
  EXPECT_EQ(w.ProgressValue(), 100);
  EXPECT_EQ(w.Caption(), "Tallowmere - 100 %");
}

// Before the first procedure heading a Dim becomes Private. Only the word Dim itself changes: Dim
// xDim gives Private xDim. After a heading, Dim stays. Headings such as Private Sub, Friend
// Function, Static Sub and Public Static Property Get end the module level, also when indented by
// blanks or a tab, while Declare Sub and a name such as SubTotal do not.
INSTANTIATE_TEST_SUITE_P(
    ModuleLevel, CleaningTable,
    ::testing::Values(
        CleaningCase{"DimBecomesPrivateBeforeTheFirstProcedure",
                     {"Option Explicit", "Dim mName As String, mAge As Integer",
                      "Private Sub Main()", "Dim a, b", "End Sub"},
                     {"Option Explicit", "Private mName As String", "Private mAge As Integer",
                      "Private Sub Main()", "Dim a", "Dim b", "End Sub"}},
        // Indented, Friend and Static headings end the module level too, so
        // the locals of the first procedure stay Dim.
        CleaningCase{
            "IndentedHeading",
            {"    Private Sub Form_Load()", "        Dim i As Long, j As Long", "    End Sub"},
            {"    Private Sub Form_Load()", "        Dim i As Long", "Dim j As Long",
             "    End Sub"}},
        CleaningCase{"TabIndentedHeading",
                     {"\tPrivate Sub Form_Load()", "    Dim n As Long", "\tEnd Sub"},
                     {"\tPrivate Sub Form_Load()", "    Dim n As Long", "\tEnd Sub"}},
        CleaningCase{"FriendFunction",
                     {"Friend Function LineCount() As Long", "    Dim n As Long", "End Function"},
                     {"Friend Function LineCount() As Long", "    Dim n As Long", "End Function"}},
        CleaningCase{"StaticSub",
                     {"Static Sub Tick()", "    Dim n As Long", "End Sub"},
                     {"Static Sub Tick()", "    Dim n As Long", "End Sub"}},
        CleaningCase{
            "PublicStaticProperty",
            {"Public Static Property Get Count() As Long", "    Dim n As Long", "End Property"},
            {"Public Static Property Get Count() As Long", "    Dim n As Long", "End Property"}},
        // Neither a declare nor a name that starts like a keyword ends it.
        CleaningCase{"DeclareAndSubTotalKeepTheModuleLevel",
                     {"Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
                      "Private SubTotal As Currency", "Dim mRate As Double"},
                     {"Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
                      "Private SubTotal As Currency", "Private mRate As Double"}},
        CleaningCase{"NameEndingInDim", {"Dim xDim As Long"}, {"Private xDim As Long"}},
        // Lines of blanks are written back as they are.
        CleaningCase{"BlankLines", {"", "    ", "Dim a"}, {"", "    ", "Private a"}}),
    CaseName);

// With kRemoveComments set, a comment starts at an apostrophe outside a string literal that has a
// blank before it, and that one blank goes with the comment. So "y = 2  ' two blanks" keeps one
// blank, and "    ' indented note" keeps three. A whole-line comment leaves an empty line, so the
// line count stays. Rem, an apostrophe right after code and an apostrophe followed directly by a
// quote are left alone.
INSTANTIATE_TEST_SUITE_P(
    Comments, CleaningTable,
    ::testing::Values(
        CleaningCase{"OffChangesNothing",
                     {"' Note", "x = 1 ' note", "    ' indented"},
                     {"' Note", "x = 1 ' note", "    ' indented"}},
        CleaningCase{"FullLine", {"' Note", "x = 1"}, {"", "x = 1"}, true},
        CleaningCase{
            "Trailing", {"x = 1 ' note", "y = 2  ' two blanks"}, {"x = 1", "y = 2 "}, true},
        CleaningCase{"NoBlankBeforeTheApostrophe", {"x = 1' note"}, {"x = 1' note"}, true},
        CleaningCase{"Indented", {"    ' indented note"}, {"   "}, true},
        CleaningCase{"RemIsNoComment", {"Rem note"}, {"Rem note"}, true},
        // A blank and an apostrophe inside a literal are text, not a comment.
        CleaningCase{"ApostropheInsideAString",
                     {"msg = \"Can't say 'no' here\" ' why"},
                     {"msg = \"Can't say 'no' here\""},
                     true},
        CleaningCase{"QuotedApostropheThenComment",
                     {"s = x & \" '\" & y ' wrap in quotes"},
                     {"s = x & \" '\" & y"},
                     true},
        // An apostrophe followed by a quote keeps the line whole, a real
        // comment later in it included.
        CleaningCase{"ApostropheBeforeAQuoteKeepsTheLine",
                     {"x = y '\"quoted\"", "x = y ' \"quoted\" ' more"},
                     {"x = y '\"quoted\"", "x = y ' \"quoted\" ' more"},
                     true},
        CleaningCase{"SqlQuotes",
                     {"sql = \"WHERE Name = '\" & name & \"'\" ' by name"},
                     {"sql = \"WHERE Name = '\" & name & \"'\""},
                     true}),
    CaseName);

// A comment that ends in " _" goes on over the lines it continues onto: they
// leave with it and the group gives one line, as joined lines do.
INSTANTIATE_TEST_SUITE_P(
    ContinuedComments, CleaningTable,
    ::testing::Values(
        CleaningCase{"FullLineOverOneLine",
                     {"' old rate _", "      x = x * 1.2", "y = 2"},
                     {"", "y = 2"},
                     true},
        // A continuation line of its own may end in " _" and take the next.
        CleaningCase{
            "FullLineOverTwoLines",
            {"'sql = \"SELECT \" & _", "      \"FROM T \" & _", "      \"WHERE x = 1\"", "y = 2"},
            {"", "y = 2"},
            true},
        CleaningCase{
            "Indented",
            {"Sub Main()", "    '.HelpFilter = \"(\" & cscCuecId & \" or \" & _",
             "                    cscCuecId & \")\"", "    .HelpFilter = GetFilter()", "End Sub"},
            {"Sub Main()", "   ", "    .HelpFilter = GetFilter()", "End Sub"},
            true},
        CleaningCase{
            "Trailing", {"x = 1 ' note _", "more note", "y = 2"}, {"x = 1", "y = 2"}, true},
        // No comment, so the line is joined as any continued line.
        CleaningCase{"ApostropheInsideAContinuedString",
                     {"s = \"Kind = 'C' \" & _", "    \"AND x = 1\""},
                     {"s = \"Kind = 'C' \" & \"AND x = 1\""},
                     true},
        // A lone "_" after the blanks goes on too, as joining reads it.
        CleaningCase{"LoneUnderscore", {"' a _", "   _", "b", "y = 2"}, {"", "y = 2"}, true},
        // Without comment removal, joining makes the whole group one comment.
        CleaningCase{"OptionOff",
                     {"' old rate _", "      x = x * 1.2", "y = 1 ' note _", "more note"},
                     {"' old rate x = x * 1.2", "y = 1 ' note more note"}}),
    CaseName);

// A continued comment on the last line has nothing to go on over. With or without a final line
// ending it leaves an empty line, and the text ends in CR LF.
TEST(FirstCleaningComments, ContinuedCommentAsTheLastLine) {
  for (bool lastEnded : {true, false}) {
    CleaningCase c{"", {"x = 1", "' the end _"}, {}, true};
    // Streams the flag into the failure message so the two passes can be told apart.
    EXPECT_EQ(Cleaned(c, lastEnded), Lines({"x = 1", ""})) << lastEnded;
  }
}

// A whole module text with the file name it is cleaned under; the extension of that name picks the
// module kind.
struct ModuleCase {
  const char* name;
  std::string fileName;
  std::string text;
  std::string expected;
  // The rows the RowTable must hold afterwards, in order: the module kind first when there is one,
  // then the names found in the text.
  std::vector<std::string> objects;
  bool removeComments = false;
};

void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.name; }

class ModuleTable : public ::testing::TestWithParam<ModuleCase> {};

// The table is seeded with a row that no case expects, so each case also checks that the cleaning
// starts the table over instead of adding to the last module's rows.
TEST_P(ModuleTable, GivesTheTextAndTheObjects) {
  const ModuleCase& c = GetParam();
  SilentFrontEnd view;
  FrmTallowmere w(view);
  RowTable objects;
  objects.Append("LeftOverFromTheLastModule");
  if (c.removeComments) w.SetCheck(kRemoveComments, 1);
  // Main.FRM still gives Form, so the extension is matched without regard to case.
  EXPECT_EQ(CleanedOn(w, c.fileName, c.text, objects), c.expected);
  EXPECT_EQ(objects.Rows(), c.objects);
  EXPECT_TRUE(w.Errors().empty());
}

std::string ModuleName(const ::testing::TestParamInfo<ModuleCase>& info) { return info.param.name; }

// The cleaning starts only after the header ends. An Attribute line ends it, or, when there is
// none, an Option Explicit at column 1, which is then cleaned itself. A text with neither comes
// back as it was, though the object rows from its Begin lines are still collected. Header lines
// keep their comments, an empty text gives an empty text, and lone LF or CR endings come back as
// CR LF, including one inside a literal.
INSTANTIATE_TEST_SUITE_P(Header, ModuleTable,
                         ::testing::Values(
                             // An indented Option Explicit is no header end: the lines after it
                             // go to CheckObject, are neither split nor joined.
                             ModuleCase{"IndentedOptionExplicit",
                                        "modA.bas",
                                        Crlf({"  Option Explicit", "Dim a, b", "x = 1 _", "  + 2"}),
                                        Crlf({"  Option Explicit", "Dim a, b", "x = 1 _", "  + 2"}),
                                        {}},
                             ModuleCase{"NoHeaderEnd",
                                        "frmA.frm",
                                        Crlf({"Begin VB.Form frmA ", "   Begin VB.Label lblName ",
                                              "   End", "End", "Dim a, b"}),
                                        Crlf({"Begin VB.Form frmA ", "   Begin VB.Label lblName ",
                                              "   End", "End", "Dim a, b"}),
                                        {"Form", "frmA", "lblName"}},
                             // Without Attribute lines, Option Explicit at column 1 ends the
                             // header and is itself code.
                             ModuleCase{"OptionExplicitAlone",
                                        "modA.bas",
                                        Crlf({"Option Explicit", "Dim a, b"}),
                                        Crlf({"Option Explicit", "Private a", "Private b"}),
                                        {}},
                             // The header is VB's to write: its comments stay.
                             ModuleCase{
                                 "HeaderKeepsItsComments",
                                 "clsA.cls",
                                 Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True",
                                       "END", "Attribute VB_Name = \"clsA\"", "' about the class"}),
                                 Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
                                       "Attribute VB_Name = \"clsA\"", ""}),
                                 {"Class"},
                                 true},
                             ModuleCase{"EmptyModule", "modA.bas", "", "", {}},
                             // Lone LF and lone CR line ends come back as CR LF.
                             ModuleCase{"LineFeedOnly",
                                        "modA.bas",
                                        "Attribute VB_Name = \"modA\"\nx = \"a\rb\"\n",
                                        Crlf({"Attribute VB_Name = \"modA\"", "x = \"a", "b\""}),
                                        {}}),
                         ModuleName);

// The first row names the kind from the extension. Each Begin line of a form adds its control
// name, an Implements line adds the last dotted part of its interface, and a module-level
// WithEvents declaration adds its variable. An Implements line behind an apostrophe still adds its
// name. One with two blanks after Implements adds an empty row, as GetWordAt gives it. Text inside
// a joined literal adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Objects, ModuleTable,
    ::testing::Values(
        ModuleCase{"ModuleKinds", "Main.FRM", "", "", {"Form"}},
        ModuleCase{"PropertyPage", "ppgOptions.pag", "", "", {"PropertyPage"}},
        ModuleCase{"Designer", "dsrReport.Dsr", "", "", {}},
        ModuleCase{"Implements",
                   "clsA.cls",
                   Crlf({"Attribute VB_Name = \"clsA\"", "Implements IPostable",
                         "Implements LedgerLib.IComparable", "Implements A.B.IShape ' drawn",
                         "' Implements IFuture", "Implements  IOdd", "s = \"a\" & _",
                         "    \"Implements IHidden\""}),
                   Crlf({"Attribute VB_Name = \"clsA\"", "Implements IPostable",
                         "Implements LedgerLib.IComparable", "Implements A.B.IShape ' drawn",
                         "' Implements IFuture", "Implements  IOdd",
                         "s = \"a\" & \"Implements IHidden\""}),
                   {"Class", "IPostable", "IComparable", "IShape", "IFuture", ""}},
        // The user control's name ends before the blank the IDE writes
        // after it, which the line keeps.
        ModuleCase{"UserControlName",
                   "ucGrid.ctl",
                   Crlf({"VERSION 5.00", "Begin VB.UserControl ucGrid ",
                         "   Begin VB.VScrollBar vsbRows ", "   End", "End"}),
                   Crlf({"VERSION 5.00", "Begin VB.UserControl ucGrid ",
                         "   Begin VB.VScrollBar vsbRows ", "   End", "End"}),
                   {"UserControl", "ucGrid", "vsbRows"}},
        ModuleCase{"UserControlNameWithoutBlank",
                   "ucGrid.ctl",
                   Crlf({"Begin VB.UserControl ucGrid"}),
                   Crlf({"Begin VB.UserControl ucGrid"}),
                   {"UserControl", "ucGri", "ucGrid"}},
        ModuleCase{"UserControlLineInAForm",
                   "frmA.frm",
                   Crlf({"Begin VB.UserControl ucGrid"}),
                   Crlf({"Begin VB.UserControl ucGrid"}),
                   {"Form", "ucGrid"}},
        // WithEvents variables of the module level name their handlers.
        ModuleCase{
            "WithEvents",
            "frmA.frm",
            Crlf({"Attribute VB_Name = \"frmA\"", "Option Explicit",
                  "Private WithEvents mTimer As CTimer", "Public WithEvents Invoice As clsInvoice",
                  "Dim WithEvents mRates As clsRates", "  Private WithEvents mTimer As CTimer",
                  "Private WithEvents mA As CA, WithEvents mB As CB", "Private mPlain As CTimer",
                  "Private Sub Form_Load()", "Dim WithEvents mLate As CLate", "End Sub"}),
            Crlf({"Attribute VB_Name = \"frmA\"", "Option Explicit",
                  "Private WithEvents mTimer As CTimer", "Public WithEvents Invoice As clsInvoice",
                  "Private WithEvents mRates As clsRates", "  Private WithEvents mTimer As CTimer",
                  "Private WithEvents mA As CA", "Private WithEvents mB As CB",
                  "Private mPlain As CTimer", "Private Sub Form_Load()",
                  "Dim WithEvents mLate As CLate", "End Sub"}),
            {"Form", "mTimer", "Invoice", "mRates", "mA", "mB"}},
        // Tabs and runs of blanks between the words, as VB reads them; a line
        // without a name adds no empty entry, which would make every
        // procedure of the module a handler.
        ModuleCase{"WithEventsSpacing",
                   "clsA.cls",
                   Crlf({"Attribute VB_Name = \"clsA\"", "Option Explicit",
                         "\tPrivate WithEvents mTimer As CTimer",
                         "Private WithEvents  mRates As clsRates",
                         "\tPrivate WithEvents mA As CA, WithEvents\tmB As CB",
                         "Private WithEvents  "}),
                   Crlf({"Attribute VB_Name = \"clsA\"", "Option Explicit",
                         "\tPrivate WithEvents mTimer As CTimer",
                         "Private WithEvents  mRates As clsRates",
                         "\tPrivate WithEvents mA As CA", "Private WithEvents\tmB As CB",
                         "Private WithEvents  "}),
                   {"Class", "mTimer", "mRates", "mA", "mB"}}),
    ModuleName);

// mTimer_Tick, IPostable_Post and Class_Initialize each start with one of the rows followed by an
// underscore. IPostable is taken from LedgerLib.IPostable. CTimerStart only starts with a type
// name and has no underscore after it, and RecalcTotal matches nothing.
TEST(FirstCleaningObjects, WithEventsHandlersAreEvents) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  RowTable objects;
  CleanedOn(w, "clsInvoice.cls",
            Crlf({"Attribute VB_Name = \"clsInvoice\"", "Option Explicit",
                  "Implements LedgerLib.IPostable", "Private WithEvents mTimer As CTimer"}),
            objects);
  EXPECT_TRUE(IsEvent(objects.Rows(), "mTimer_Tick"));
  EXPECT_TRUE(IsEvent(objects.Rows(), "IPostable_Post"));
  EXPECT_TRUE(IsEvent(objects.Rows(), "Class_Initialize"));
  EXPECT_FALSE(IsEvent(objects.Rows(), "CTimerStart"));
  EXPECT_FALSE(IsEvent(objects.Rows(), "RecalcTotal"));
}

// start is 1-based: 1 is the first byte, and 0 fails.
struct WordCase {
  const char* text;
  std::int32_t start;
  const char* word;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << "[" << c.text << "] at " << c.start; }

class GetWordAtTable : public ::testing::TestWithParam<WordCase> {};

// GetWordAt returns the bytes from start up to the next blank or the end. A tab is no boundary,
// and a start on a blank or past the end gives an empty word.
TEST_P(GetWordAtTable, TakesUpToTheNextBlank) {
  EXPECT_EQ(GetWordAt(GetParam().text, GetParam().start), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, GetWordAtTable,
    ::testing::Values(WordCase{"Implements IFoo", 12, "IFoo"},
                      WordCase{"Implements IFoo ' x", 12, "IFoo"},
                      WordCase{"Implements IFoo", 13, "Foo"}, WordCase{"Implements IFoo", 15, "o"},
                      WordCase{"Implements IFoo", 16, ""}, WordCase{"Implements IFoo", 17, ""},
                      WordCase{"Implements IFoo", 400, ""}, WordCase{"Implements  IFoo", 12, ""},
                      WordCase{"a\tb c", 1, "a\tb"}, WordCase{"", 1, ""}));

// A start of 0 throws a Failure with number 5, the invalid-call error the stage test of a bare
// user control line also reports.
TEST(GetWordAtFailure, StartBelowOneIsInvalid) {
  try {
    GetWordAt("abc", 0);
    // Reached only when nothing was thrown; an exception of another type leaves the test through
    // Google Test's own handler.
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Number(), 5);
  }
}

// --- the stage over the working file ----------------------------------------

class FirstCleaningStage : public WorkingFolderTest {};

// Unlike CleanedOn, the stage reads and rewrites the file in the working folder, and it ends with
// the progress at 0 and the plain caption.
TEST_F(FirstCleaningStage, RewritesTheWorkingFileAndResetsTheProgress) {
  Put("modMain.bas", Crlf({"Attribute VB_Name = \"modMain\"", "Dim a, b"}));
  FirstCleaning(testing::FormRun(w), "modMain.bas");
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(Get("modMain.bas"),
            Crlf({"Attribute VB_Name = \"modMain\"", "Private a", "Private b"}));
  EXPECT_EQ(w.ProgressValue(), 0);
  EXPECT_EQ(w.Caption(), "Tallowmere");
}

// An empty file gives no error and is written back empty.
TEST_F(FirstCleaningStage, EmptyFileIsRewrittenEmpty) {
  Put("modEmpty.bas", "");
  FirstCleaning(testing::FormRun(w), "modEmpty.bas");
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(Get("modEmpty.bas"), "");
}

// The rows come in text order after the kind: the form and its control from the Begin lines, then
// the implemented interface and the WithEvents variable.
TEST_F(FirstCleaningStage, GivesTheModulesObjects) {
  Put("frmMain.frm", Crlf({"VERSION 5.00", "Begin VB.Form frmMain", "   Begin VB.Timer tmrPoll",
                           "   End", "End", "Attribute VB_Name = \"frmMain\"",
                           "Implements IPostable", "Private WithEvents mRates As clsRates"}));
  EXPECT_EQ(FirstCleaning(testing::FormRun(w), "frmMain.frm").Rows(),
            (std::vector<std::string>{"Form", "frmMain", "tmrPoll", "IPostable", "mRates"}));
}

// A Begin VB.UserControl line with no name makes the cleaning fail with error 5 in FirstCleaning.
// The file is left as it was, but the kind row found before the failure is still returned.
TEST_F(FirstCleaningStage, BareUserControlLineFailsAndLeavesTheFile) {
  const std::string text = Crlf({"VERSION 5.00", "Begin VB.UserControl ", "End"});
  Put("ucBad.ctl", text);
  // The objects found before the failure still go to the analyses.
  EXPECT_EQ(FirstCleaning(testing::FormRun(w), "ucBad.ctl").Rows(), std::vector<std::string>{"UserControl"});
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "FirstCleaning");
  EXPECT_EQ(w.Errors()[0].number, 5);
  // ErrorBoxText builds the message-box text from a failure and the procedure name recorded on the
  // form.
  EXPECT_EQ(ErrorBoxText(MakeFailure(VbError::kInvalidCall), w.Errors()[0].procedure),
            "Error 5 (Invalid procedure call or argument) in procedure\r\n"
            "(FirstCleaning) of (frmTallowmere).");
  EXPECT_EQ(Get("ucBad.ctl"), text);
}

// A file that does not exist gives error 53 and a table with no rows.
TEST_F(FirstCleaningStage, MissingFileFailsWithNoObjects) {
  EXPECT_EQ(FirstCleaning(testing::FormRun(w), "modGone.bas").Count(), 0);
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "FirstCleaning");
  EXPECT_EQ(w.Errors()[0].number, 53);
}

// Keeps every status text the model shows.
class StatusRecorder : public FrontEnd {
 public:
  // Keeps a reference to the form, so it must not outlive it. It only reads the form's status
  // text.
  explicit StatusRecorder(const FrmTallowmere& w) : w_(w) {}
  void ShowMessage(const std::string&, MessageIcon, const std::string&) override {}
  // Records the status text on each status change and skips a text equal to the last one recorded,
  // so repeated notifications of one text are kept once.
  void ModelChanged(Change what) override {
    if (what == Change::kStatus && (texts.empty() || texts.back() != w_.StatusText())) {
      texts.push_back(w_.StatusText());
    }
  }
  // The status texts in the order they were shown; no two neighbours are equal.
  std::vector<std::string> texts;

 private:
  const FrmTallowmere& w_;
};

// The first cleaning runs on every module even with every option clear.
TEST_F(FirstCleaningStage, RunsFirstInEveryModuleWithItsStatusTexts) {
  // With the five option boxes cleared, CheckModule still runs the first cleaning on the selected
  // row. It shows its two status texts between the empty start and All done., and it rewrites the
  // file.
  Put("modMain.bas", Crlf({"Attribute VB_Name = \"modMain\"", "Dim a, b"}));
  w.EditModules().AddItem("modMain.bas");
  w.SelectRow(0);
  for (int box : {kCheckDim, kCheckPrivate, kCheckPublic, kFormatCode, kErrorHandlers}) {
    w.SetCheck(box, 0);
  }
  StatusRecorder recorder(w);
  // The recorder gets the model's notifications only while it is the form's view.
  w.SetView(recorder);
  CheckModule(testing::FormRun(w), 0);
  // Puts the fixture's view back before the recorder goes out of scope at the end of the test.
  w.SetView(view);
  EXPECT_EQ(recorder.texts,
            (std::vector<std::string>{"", "First cleaning of [modMain.bas].",
                                      "First cleaning of [modMain.bas]. Done.", "All done."}));
  EXPECT_EQ(Get("modMain.bas"),
            Crlf({"Attribute VB_Name = \"modMain\"", "Private a", "Private b"}));
}

}  // namespace
}  // namespace tallowmere
