/*
 * Checks, table by table, how GetDecls picks the first name that a line declares after a given
 * keyword, and how FindDeclaration reports where that keyword stands. Each case gives a source
 * line, a keyword and the expected name, and an empty expected name means the line declares
 * nothing under that keyword. GetDeclsTable passes an empty object list. GetDeclsEvents passes the
 * module's object names, so that event handlers and names built on those objects are left out. The
 * PrintTo overloads sit in the same namespace as the case structs, so gtest finds them and prints
 * readable text instead of raw bytes when a case fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/declared_names.h"

namespace tallowmere {
namespace {

// One row of the GetDecls tables: name is compared as a string with GetDecls(line, keyword), so an
// empty literal stands for no declaration.
struct DeclCase {
  const char* line;
  const char* keyword;
  const char* name;
};

// Gtest picks this overload for DeclCase in failure messages, and it leaves out the expected name.
void PrintTo(const DeclCase& c, std::ostream* os) {
  *os << "line [" << c.line << "] keyword " << c.keyword;
}

class GetDeclsTable : public ::testing::TestWithParam<DeclCase> {};

// Each parameter is one row from the suites below, and the empty object list means no name is
// dropped as an event handler.
TEST_P(GetDeclsTable, GivesTheFirstDeclaredName) {
  const auto& c = GetParam();
  EXPECT_EQ(GetDecls({}, c.line, c.keyword), c.name);
}

// The keyword must stand as a whole word and be followed by exactly one space, so xDim, ReDim, two
// spaces or a bare Dim give nothing. The name runs to the next end character, and a comma is not
// one of them: Dim a, b gives "a," with its comma, while Dim a(5), b stops at the parenthesis and
// gives a.
INSTANTIATE_TEST_SUITE_P(
    DimRows, GetDeclsTable,
    ::testing::Values(DeclCase{"Dim x As Long", "Dim", "x"},
                      DeclCase{"    Dim i As Integer", "Dim", "i"},
                      DeclCase{"Dim arr(10) As Long", "Dim", "arr"},
                      DeclCase{"Dim t As String * 10", "Dim", "t"}, DeclCase{"Dim x", "Dim", "x"},
                      DeclCase{"ReDim x(5)", "Dim", ""}, DeclCase{"Static x", "Dim", ""},
                      DeclCase{"Dim  x As Long", "Dim", ""}, DeclCase{"xDim a", "Dim", ""},
                      DeclCase{"Dim", "Dim", ""}, DeclCase{"Dim a As Long, b As Long", "Dim", "a"},
                      DeclCase{"Dim a(5), b", "Dim", "a"}, DeclCase{"Dim a, b", "Dim", "a,"},
                      DeclCase{"Dim WithEvents cn As ADODB.Connection", "Dim", "cn"}));

// Each character that ends a name, and the comma that does not.
INSTANTIATE_TEST_SUITE_P(
    NameEnds, GetDeclsTable,
    ::testing::Values(DeclCase{"Dim s$", "Dim", "s"}, DeclCase{"Dim n%", "Dim", "n"},
                      DeclCase{"Dim l&", "Dim", "l"}, DeclCase{"Dim f!", "Dim", "f"},
                      DeclCase{"Dim d#", "Dim", "d"}, DeclCase{"Dim c@", "Dim", "c"},
                      DeclCase{"Dim v(1 To 3)", "Dim", "v"}, DeclCase{"Dim q'count", "Dim", "q"},
                      DeclCase{"Dim q ' count", "Dim", "q"}, DeclCase{"Dim p,q", "Dim", "p,q"},
                      DeclCase{"Dim r\tAs Long", "Dim", "r"},
                      DeclCase{"Private Const SW_SHOW\t= 5", "Private", "SW_SHOW"},
                      DeclCase{"Private Const A=1", "Private", "A"},
                      DeclCase{"Dim i: For i = 1 To 3", "Dim", "i"}));

// Every prefix between the keyword and the name.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, GetDeclsTable,
    ::testing::Values(
        DeclCase{"Private Sub Calc()", "Private", "Calc"},
        DeclCase{"Private Type TPoint", "Private", "TPoint"},
        DeclCase{"Private Const MAX = 5", "Private", "MAX"},
        DeclCase{"Private Const MAX& = 5", "Private", "MAX"},
        DeclCase{"Private Function Total(ByVal a As Long) As Long", "Private", "Total"},
        DeclCase{"Private Property Get Value() As Long", "Private", "Value"},
        DeclCase{"Private Property Set Value(ByVal v As Object)", "Private", "Value"},
        DeclCase{"Private Property Let Value(ByVal v As Long)", "Private", "Value"},
        DeclCase{"Private Property Value", "Private", "Value"},
        DeclCase{"Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", "Private",
                 "Sleep"},
        DeclCase{"Private Declare Function GetTickCount Lib \"kernel32\" () As Long", "Private",
                 "GetTickCount"},
        DeclCase{"Public Declare Function SendMessage Lib \"user32\" Alias \"SendMessageA\" "
                 "(ByVal hwnd As Long) As Long",
                 "Public", "SendMessage"},
        DeclCase{"Private m_x As Long ' count", "Private", "m_x"},
        DeclCase{"Public Const A = 1", "Public", "A"},
        DeclCase{"Public gUser As String", "Public", "gUser"},
        DeclCase{"Static Sub Tick()", "Static", "Tick"},
        DeclCase{"    Static n As Long", "Static", "n"},
        DeclCase{"Friend Function F()", "Private", ""}, DeclCase{"Private_x = 1", "Private", ""}));

// Where the keyword stands decides: in a comment or a string it is no
// declaration, and Sub Main is never one.
INSTANTIATE_TEST_SUITE_P(
    CommentsQuotesMain, GetDeclsTable,
    ::testing::Values(DeclCase{"' Private x As Long", "Private", ""},
                      DeclCase{"x = 1 ' Private y", "Private", ""},
                      DeclCase{"s = \"a Private b\"", "Private", ""},
                      DeclCase{"MsgBox \"x\": Private y", "Private", ""},
                      DeclCase{"Private s As String ' \"quoted\"", "Private", "s"},
                      DeclCase{"Public Sub Main()", "Public", ""},
                      DeclCase{"Sub Main()", "Sub", ""},
                      DeclCase{"Private Sub MainMenu_Click()", "Private", ""},
                      DeclCase{"Private x As Long ' called from Sub Main", "Private", ""}));

// WithEvents is dropped; Enum, Event and Static headings give nothing.
INSTANTIATE_TEST_SUITE_P(
    SkippedHeadings, GetDeclsTable,
    ::testing::Values(DeclCase{"Private WithEvents m_Timer As CTimer", "Private", "m_Timer"},
                      DeclCase{"Public WithEvents Conn As ADODB.Connection", "Public", "Conn"},
                      DeclCase{"Private Enum Colors", "Private", ""},
                      DeclCase{"Public Enum eMode", "Public", ""},
                      DeclCase{"Public Event Changed(ByVal v As Long)", "Public", ""},
                      DeclCase{"Private Event Done()", "Private", ""},
                      DeclCase{"Public Static Function G() As Long", "Public", ""},
                      DeclCase{"Public Static Function G() As Long", "Static", "G"},
                      DeclCase{"Private Static Sub Tick()", "Private", ""},
                      DeclCase{"Private Static Sub Tick()", "Static", "Tick"},
                      DeclCase{"Private Enumerate As Long", "Private", "Enumerate"},
                      DeclCase{"Public Events As Long", "Public", "Events"}));

// Option rows set the module's options and declare nothing, however indented.
INSTANTIATE_TEST_SUITE_P(
    OptionRows, GetDeclsTable,
    ::testing::Values(DeclCase{"Option Private Module", "Private", ""},
                      DeclCase{"    Option Private Module", "Private", ""},
                      DeclCase{"Option Compare Text: Private x As Long", "Private", ""}));

// Like DeclCase, but it also carries the object names handed to GetDecls so that it can drop event
// handlers.
struct ObjectsCase {
  std::vector<std::string> objects;
  const char* line;
  const char* keyword;
  const char* name;
};

// Prints only the line for failure messages.
void PrintTo(const ObjectsCase& c, std::ostream* os) { *os << "[" << c.line << "]"; }

class GetDeclsEvents : public ::testing::TestWithParam<ObjectsCase> {};

TEST_P(GetDeclsEvents, LeavesEventHandlersOut) {
  const auto& c = GetParam();
  EXPECT_EQ(GetDecls(c.objects, c.line, c.keyword), c.name);
}

// A name that contains any object's name, in any letter case and at any place in the name, gives
// nothing. That drops cmdOK_Click and CMDOK_GotFocus against cmdOK, and also FormCount and
// sFormatted against Form. SortList holds neither name, so it comes back, and a WithEvents
// variable named after an object is dropped too.
INSTANTIATE_TEST_SUITE_P(
    Objects, GetDeclsEvents,
    ::testing::Values(
        ObjectsCase{{"Form"}, "Private Sub Form_Load()", "Private", ""},
        ObjectsCase{{"Form"}, "Dim FormCount As Long", "Dim", ""},
        ObjectsCase{{"Form"}, "Dim sFormatted As String", "Dim", ""},
        ObjectsCase{{"Form", "cmdOK"}, "Private Sub cmdOK_Click()", "Private", ""},
        ObjectsCase{{"Form", "cmdOK"}, "Private Sub CMDOK_GotFocus()", "Private", ""},
        ObjectsCase{{"Form", "cmdOK"}, "Private Sub SortList()", "Private", "SortList"},
        ObjectsCase{{"Class", "IFoo"}, "Private Function IFoo_Run() As Long", "Private", ""},
        ObjectsCase{{"Class", "m_Timer"}, "Private Sub m_Timer_Tick()", "Private", ""},
        ObjectsCase{{"Class", "m_Timer"}, "Private WithEvents m_Timer As CTimer", "Private", ""},
        ObjectsCase{{"Class", ""}, "Private Sub Anything()", "Private", ""}));

// keywordAt counts from the start of the line, indentation included, so four spaces put Public at
// 4. With Static the match is the Static after "Public ", at 7. In the last line Public recurs
// inside a string, yet the result still comes from the first Public at 0 and names T.
TEST(FindDeclaration, GivesWhereTheKeywordStands) {
  EXPECT_EQ(FindDeclaration({}, "    Public x As Long", "Public").keywordAt, 4u);
  EXPECT_EQ(FindDeclaration({}, "Public Static Function G()", "Static").keywordAt, 7u);
  const auto found = FindDeclaration({}, "Public Const T = \"Public \"", "Public");
  EXPECT_EQ(found.name, "T");
  EXPECT_EQ(found.keywordAt, 0u);
}

}  // namespace
}  // namespace tallowmere
