#include <gtest/gtest.h>

#include <string>

#include "core/transform/procedure_boundaries.h"

namespace tallowmere {
namespace {

struct BeginCase {
  const char* line;
  const char* name;
};

void PrintTo(const BeginCase& c, std::ostream* os) { *os << "[" << c.line << "]"; }

class ProcedureBeginTable : public ::testing::TestWithParam<BeginCase> {};

TEST_P(ProcedureBeginTable, GivesTheNameOfARecognisedHeader) {
  EXPECT_EQ(ProcedureBegin(GetParam().line), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ProcedureBeginTable,
    ::testing::Values(
        BeginCase{"Private Sub Form_Load()", "Form_Load"},
        BeginCase{"    Private Sub Form_Load()", "Form_Load"},
        BeginCase{"Public Function Total(ByVal a As Long) As Long", "Total"},
        BeginCase{"Public Property Get Caption() As String", "Caption"},
        BeginCase{"Private Property Let Value(ByVal v As Long)", "Value"},
        BeginCase{"Sub Main()", "Main"}, BeginCase{"Friend Sub Reset()", "Reset"},
        BeginCase{"Static Sub Tick()", "Tick"}, BeginCase{"Function Calc(x As Long) As Long", ""},
        BeginCase{"Property Get Value() As Long", ""}, BeginCase{"Friend Function F()", ""},
        BeginCase{"Public Static Function G()", ""},
        BeginCase{"Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", ""},
        BeginCase{"Public Declare Function GetTickCount Lib \"kernel32\" () As Long", ""},
        BeginCase{"Private Declare Function GetTickCount Lib \"kernel32\" () As Long", ""},
        BeginCase{"Public Sub Log(Optional ByVal s As String = \"none\")", ""},
        BeginCase{"Private Sub Save() ' writes \"data\"", ""},
        BeginCase{"Private Sub Save() ' R&D \"notes\"", "Save"},
        BeginCase{"' Private Sub Old()", ""}, BeginCase{"End Sub", ""}, BeginCase{"Exit Sub", ""},
        BeginCase{"Private Sub Foo (x)", ""}, BeginCase{"private sub foo()", ""},
        BeginCase{"\tPrivate Function F()", ""}, BeginCase{"\tPrivate Sub S()", "S"}));

struct EndCase {
  const char* line;
  bool ends;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << "[" << c.line << "]"; }

class ProcedureEndTable : public ::testing::TestWithParam<EndCase> {};

TEST_P(ProcedureEndTable, RecognisesTheLastLine) {
  EXPECT_EQ(ProcedureEnd(GetParam().line), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(
    EndLines, ProcedureEndTable,
    ::testing::Values(EndCase{"End Sub", true}, EndCase{"    End Function", true},
                      EndCase{"\tEnd Sub", false}, EndCase{"End Property ' the getter", true},
                      EndCase{"End Sub ' see \"notes\"", false},
                      EndCase{"End Sub ' R&D \"notes\"", true}, EndCase{"Exit Sub", false},
                      EndCase{"End Subroutine", false}, EndCase{"end sub", false},
                      EndCase{"' End Sub", false}, EndCase{"MsgBox \"End Sub\"", false},
                      EndCase{"s = \"x End Sub y\"", false}, EndCase{"End Type", false},
                      EndCase{"", false}));

}  // namespace
}  // namespace tallowmere
