/*
 * Tests ProcedureBegin, which gives the name of a recognised procedure header or an empty string,
 * and ProcedureEnd, which tells whether a line closes a procedure. Both are checked first against
 * tables of lines and then against reference versions that search a copy of the line padded with a
 * blank at each end. The two are compared on 50000 random lines built from keyword pieces, and the
 * counts of positive results must each exceed 1000 so the agreement is not only on empty answers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/procedure_boundaries.h"

namespace tallowmere {
namespace {

// An empty `name` means the line is not taken as a header.
struct BeginCase {
  const char* line;
  const char* name;
};

void PrintTo(const BeginCase& c, std::ostream* os) { *os << "[" << c.line << "]"; }

class ProcedureBeginTable : public ::testing::TestWithParam<BeginCase> {};

TEST_P(ProcedureBeginTable, GivesTheNameOfARecognisedHeader) {
  EXPECT_EQ(ProcedureBegin(GetParam().line), GetParam().name);
}

// Only scoped Sub, Function and Property headers and the bare " Sub " are recognised, and the
// match is case-sensitive. So "Static Sub Tick()" gives Tick, while "Function Calc" and "Friend
// Function F()" give nothing. "\tPrivate Sub S()" gives S only through " Sub ". A quote after the
// keyword, as in Declare lines or a quoted default, hides the header.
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
                      EndCase{"\tEnd Sub", true}, EndCase{"\t\tEnd Function\t' done", true},
                      EndCase{"End Property ' the getter", true},
                      EndCase{"End Sub ' see \"notes\"", false},
                      EndCase{"End Sub ' R&D \"notes\"", true}, EndCase{"Exit Sub", false},
                      EndCase{"End Subroutine", false}, EndCase{"end sub", false},
                      EndCase{"' End Sub", false}, EndCase{"MsgBox \"End Sub\"", false},
                      EndCase{"s = \"x End Sub y\"", false}, EndCase{"End Type", false},
                      EndCase{"", false}));

// The rules as they read with the line copied between two blanks; the
// functions find the same without the copy.
struct Padded {
  // The blanks at both ends let a keyword that opens or closes the line match its blank-bounded
  // form.
  explicit Padded(std::string_view line) : text(std::string(" ").append(line).append(" ")) {}
  // Keywords are tried in list order, and the first one found anywhere wins, not the earliest
  // position. So " Private Sub " is chosen over the bare " Sub " in the same line.
  std::size_t First(std::initializer_list<std::string_view> keywords) const {
    for (auto keyword : keywords) {
      if (text.find(keyword) != std::string::npos) return text.find(keyword);
    }
    return std::string::npos;
  }
  // A keyword is hidden when any apostrophe precedes it, or when the first of &, + or a quote at
  // or after it is a quote. In "Save() ' R&D \"notes\"", the & comes first, so the header stays.
  bool Hidden(std::size_t at) const {
    const bool comment = text.find('\'') < at;
    const auto stop = text.find_first_of("&+\"", at);
    const bool inString =
        text.find('"') != std::string::npos && stop != std::string::npos && text[stop] == '"';
    return comment || inString;
  }
  std::string text;
};

std::string PaddedBegin(std::string_view line) {
  const Padded p(line);
  const auto at =
      p.First({" Private Sub ", " Public Sub ", " Private Function ", " Public Function ",
               " Private Property ", " Public Property ", " Sub "});
  if (at == std::string::npos || p.Hidden(at)) return {};
  // The first parenthesis in the whole line is used. The name is the text between the last blank
  // before it and the parenthesis itself, so "Foo (x)" yields an empty name.
  const auto paren = p.text.find('(');
  if (paren == std::string::npos) return {};
  const auto blank = p.text.find_last_of(' ', paren - 1);
  return p.text.substr(blank + 1, paren - blank - 1);
}

// A tab stands for a blank around the end keywords, not between their words.
bool PaddedEnd(std::string_view line) {
  const Padded p(line);
  // Tabs become blanks only in `bounds`, for finding the keyword's edges. The inner words are
  // compared against the original text, so "\tEnd Sub" ends a block but "End\tSub" does not.
  std::string bounds = p.text;
  std::replace(bounds.begin(), bounds.end(), '\t', ' ');
  for (std::string_view keyword : {" End Sub ", " End Function ", " End Property "}) {
    const std::string_view inner = keyword.substr(1, keyword.size() - 2);
    // Every occurrence is tried until one has matching inner words. That occurrence alone decides
    // the result, through Hidden.
    for (auto at = bounds.find(keyword); at != std::string::npos;
         at = bounds.find(keyword, at + 1)) {
      if (p.text.compare(at + 1, inner.size(), inner) == 0) return !p.Hidden(at);
    }
  }
  return false;
}

TEST(ProcedureBoundaries, AgreeWithThePaddedLineOnRandomLines) {
  const std::vector<std::string_view> pieces = {"Private Sub ",
                                                "Public Function ",
                                                "Sub ",
                                                "End Sub",
                                                "End Property",
                                                " ",
                                                "  ",
                                                "(",
                                                ")",
                                                "'",
                                                "\"",
                                                "&",
                                                "+",
                                                "x",
                                                "Total",
                                                "Sub",
                                                "End",
                                                "\t",
                                                "Public Property "};
  // A fixed seed makes every run build the same 50000 lines, so a failure can be reproduced from
  // its printed line.
  std::mt19937 random(17);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 8);
  int begins = 0;
  int ends = 0;
  for (int i = 0; i < 50000; ++i) {
    std::string line;
    // Each line has 0 to 8 pieces, so empty lines and lines with repeated keywords both occur.
    for (int n = length(random); n > 0; --n) line += pieces[pick(random)];
    EXPECT_EQ(ProcedureBegin(line), PaddedBegin(line)) << "[" << line << "]";
    EXPECT_EQ(ProcedureEnd(line), PaddedEnd(line)) << "[" << line << "]";
    begins += PaddedBegin(line).empty() ? 0 : 1;
    ends += PaddedEnd(line) ? 1 : 0;
  }
  EXPECT_GT(begins, 1000);
  EXPECT_GT(ends, 1000);
}

}  // namespace
}  // namespace tallowmere
