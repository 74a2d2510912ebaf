// What the user keeps whatever the analyses count (keep annotations and the
// keep list), and the option that takes a procedure's own body out of the
// uses of its name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis_helpers.h"
#include "core/analysis/dim_analysis.h"
#include "core/analysis/private_analysis.h"
#include "core/analysis/public_analysis.h"
#include "core/form/frm_tallowmere.h"
#include "core/prepare/first_cleaning.h"
#include "core/prepare/keep_annotation.h"
#include "core/prepare_helpers.h"
#include "core/project/keep_list.h"

namespace tallowmere {
namespace {

using testing_analysis::Crlf;
using testing_analysis::FailureLog;
using testing_analysis::InputFor;

// No other module uses anything.
class NoOtherModules : public OtherModules {
 public:
  // One zero per name, as many as the names asked, so every public name counts as unused outside
  // its own module and the public analysis judges it from this module's text alone.
  std::vector<int> CountUses(std::span<const std::string> names) override {
    return std::vector<int>(names.size(), 0);
  }
};

// Joins each finding's name and verdict with a space, in the order the result lists them, so a
// comparison checks that order as well as the verdicts.
std::vector<std::string> Verdicts(const AnalysisResult& result) {
  std::vector<std::string> verdicts;
  for (const Finding& f : result.findings) verdicts.push_back(f.name + " " + f.verdict);
  return verdicts;
}

struct AnnotationCase {
  const char* comment;
  bool keeps;
};

class KeepAnnotationTable : public ::testing::TestWithParam<AnnotationCase> {};

// The same comment is read twice: ending a declaration line, and alone on a line after a tab and
// blanks; both readings must agree with keeps. For example "'  Tallow mere :\tkeep  " counts, with
// blanks inside the word and a tab before keep.
TEST_P(KeepAnnotationTable, IsReadInAnyCaseWithBlanksFree) {
  const std::string comment = GetParam().comment;
  EXPECT_EQ(EndsWithKeepAnnotation("Private x As Long " + comment), GetParam().keeps);
  EXPECT_EQ(IsKeepAnnotationLine("\t  " + comment), GetParam().keeps);
}

// Text after keep in parentheses is still an annotation; a longer word than keep, a missing colon
// or swapped words is not, and neither is an annotation that does not open the comment.
INSTANTIATE_TEST_SUITE_P(Comments, KeepAnnotationTable,
                         ::testing::Values(AnnotationCase{"' tallowmere: keep", true},
                                           AnnotationCase{"'TALLOWMERE:KEEP", true},
                                           AnnotationCase{"'  Tallow mere :\tkeep  ", true},
                                           AnnotationCase{
                                               "' tallowmere: keep (CallByName in frmMain)", true},
                                           AnnotationCase{"' tallowmere: keeper", false},
                                           AnnotationCase{"' tallowmere keep", false},
                                           AnnotationCase{"' keep: tallowmere", false},
                                           AnnotationCase{"' note ' tallowmere: keep", false}));

// An apostrophe inside quotes opens no comment: the first line holds the annotation only as string
// text, while in the second the quoted "it's" is passed over and the real comment after it counts.
TEST(KeepAnnotation, InAStringIsNoAnnotation) {
  EXPECT_FALSE(EndsWithKeepAnnotation("s = \"' tallowmere: keep\""));
  EXPECT_TRUE(EndsWithKeepAnnotation("s = \"it's\" ' tallowmere: keep"));
}

// Each analysis keeps the annotated declaration, on its line or under the
// annotation's own line, and reports it as kept instead of unused or made
// private; the counts do not take it as unused.
TEST(KeptDeclarations, EachAnalysisKeepsWhatTheUserKeeps) {
  // Cases: mSpare kept on its line, mGone not kept, gHook kept by the annotation line above it,
  // gOwn by a mixed-case annotation, Refresh on its Sub line; inside Refresh, unusedHere on its
  // line, alsoHere under an indented annotation line, and gone not kept.
  const std::string text =
      Crlf({"Attribute VB_Name = \"modApi\"", "Private mSpare As Long ' tallowmere: keep",
            "Private mGone As Long", "' tallowmere: keep", "Public gHook As Long",
            "Public gOwn As Long ' Tallowmere:Keep", "Public Sub Refresh() ' tallowmere: keep",
            "    Dim unusedHere As Long ' tallowmere: keep", "    ' TALLOWMERE: KEEP",
            "    Dim alsoHere As Long", "    Dim gone As Long", "    gOwn = 1", "End Sub"});
  const std::vector<std::string> objects;
  FailureLog events;
  const AnalysisInput input = InputFor("modApi.bas", objects);
  const AnalysisResult dim = SearchDimText(text, input, events);
  EXPECT_EQ(Verdicts(dim),
            (std::vector<std::string>{"unusedHere kept", "alsoHere kept", "gone unused"}));
  // Three findings but one unused: kept findings stay out of the count.
  EXPECT_EQ(dim.unused, 1);
  const auto privates = SearchPrivateText(text, input, events);
  ASSERT_TRUE(privates);
  EXPECT_EQ(Verdicts(*privates), (std::vector<std::string>{"mSpare kept", "mGone unused"}));
  EXPECT_EQ(privates->unused, 1);
  NoOtherModules others;
  // With no other module using anything, each of these publics would otherwise be unused or made
  // private; all are kept, so both counts stay zero and the text comes back unchanged.
  const auto publics = SearchPublicText(text, input, others, events);
  ASSERT_TRUE(publics);
  EXPECT_EQ(Verdicts(*publics),
            (std::vector<std::string>{"gHook kept", "gOwn kept", "Refresh kept"}));
  EXPECT_EQ(publics->unused, 0);
  EXPECT_EQ(publics->madePrivate, 0);
  EXPECT_EQ(publics->text, text);
  // The log gathers failures from all three analyses; none is expected.
  EXPECT_TRUE(events.failed.empty());
}

// Each finding says why, as the analysis that judged it knows: a reviewer
// reads it beside the verdict.
TEST(FindingReasons, EachVerdictSaysWhy) {
  std::string error;
  // Parse returns an empty optional and fills error when the text is refused.
  const auto list = KeepList::Parse("gListed\n", error);
  ASSERT_TRUE(list) << error;
  const std::string text =
      Crlf({"Attribute VB_Name = \"modApi\"", "Private mGone As Long",
            "Private mNoted As Long ' tallowmere: keep", "Public gListed As Long",
            "Public gOwn As Long", "Public gNobody As Long", "Public Sub Refresh()",
            "    Dim gone As Long", "    gOwn = 1", "End Sub"});
  const std::vector<std::string> objects;
  FailureLog events;
  AnalysisInput input = InputFor("modApi.bas", objects);
  // input holds a pointer into the optional, so the list must outlive every analysis run on input.
  input.keep = &*list;
  std::vector<std::string> reasons;
  // Collects "name: reason" in the order the analyses run below: dim, private, then public.
  auto keep = [&](const AnalysisResult& result) {
    for (const Finding& f : result.findings) reasons.push_back(f.name + ": " + f.reason);
  };
  keep(SearchDimText(text, input, events));
  const auto privates = SearchPrivateText(text, input, events);
  ASSERT_TRUE(privates);
  keep(*privates);
  NoOtherModules others;
  const auto publics = SearchPublicText(text, input, others, events);
  ASSERT_TRUE(publics);
  keep(*publics);
  // gListed is kept by the list where mNoted is kept by its annotation; gOwn is used in Refresh,
  // and with no other module using it the public analysis gives the own-module reason.
  EXPECT_EQ(reasons, (std::vector<std::string>{
                         "gone: no use found in its procedure",
                         "mGone: no use found in its module",
                         "mNoted: kept by a keep annotation",
                         "gListed: kept by the keep list",
                         "gOwn: used only in its own module",
                         "gNobody: no use found in the project",
                         "Refresh: no use found in the project",
                     }));
}

TEST(KeptDeclarations, TheKeepListKeepsByNameOrByModuleAndName) {
  std::string error;
  // A comment line ending CR LF, REFRESH in capitals, a module-qualified name with a trailing
  // comment, a blank line, and mGone qualified by another module.
  const auto list = KeepList::Parse(
      "# kept for the reports\r\nREFRESH\nmodApi.mSpare   # CallByName\n\nother.mGone\n", error);
  ASSERT_TRUE(list) << error;
  const std::string text =
      Crlf({"Private mSpare As Long", "Private mGone As Long", "Private Sub Refresh()", "End Sub"});
  const std::vector<std::string> objects;
  FailureLog events;
  AnalysisInput input = InputFor("modApi.bas", objects);
  input.keep = &*list;
  const auto result = SearchPrivateText(text, input, events);
  ASSERT_TRUE(result);
  // mSpare is kept because its qualifier names this module, mGone is not because its qualifier
  // names another, and Refresh is kept though listed as REFRESH.
  EXPECT_EQ(Verdicts(*result),
            (std::vector<std::string>{"mSpare kept", "mGone unused", "Refresh kept"}));
}

struct KeepFileCase {
  const char* text;
  // An empty expected error means the text must parse.
  const char* error;  // empty: the list is read
};

class KeepFileTable : public ::testing::TestWithParam<KeepFileCase> {};

TEST_P(KeepFileTable, RefusesALineThatIsNoNameByItsNumber) {
  std::string error;
  const auto list = KeepList::Parse(GetParam().text, error);
  EXPECT_EQ(list.has_value(), std::string(GetParam().error).empty());
  EXPECT_EQ(error, GetParam().error);
}

// Accepted: empty text, comment and blank lines only, a bare and a qualified name with a tab
// before the comment; refused: a blank inside a name, three parts, and an empty module part.
INSTANTIATE_TEST_SUITE_P(
    Files, KeepFileTable,
    ::testing::Values(KeepFileCase{"", ""}, KeepFileCase{"  # nothing\r\n\r\n", ""},
                      KeepFileCase{"Rate\nmodTax.Rate\t# why\n", ""},
                      KeepFileCase{"Rate\nTax Rate\n",
                                   "line 2: \"Tax Rate\" is not a name (Name or Module.Name, one "
                                   "a line)"},
                      KeepFileCase{"a.b.c\n",
                                   "line 1: \"a.b.c\" is not a name (Name or Module.Name, one a "
                                   "line)"},
                      KeepFileCase{".Rate\n",
                                   "line 1: \".Rate\" is not a name (Name or Module.Name, one a "
                                   "line)"}));

// The first cleaning reads the annotation before comments go and keeps it;
// a kept line split into several keeps every name it held.
TEST(KeptDeclarations, TheFirstCleaningKeepsTheAnnotationOnEverySplitLine) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  // Comments are removed, so the annotations must outlast that removal.
  w.SetCheck(kRemoveComments, 1);
  RowTable objects;
  const std::string cleaned = testing_prepare::CleanedOn(
      w, "modApi.bas",
      Crlf({"Attribute VB_Name = \"modApi\"", "Private a As Long, b As Long ' tallowmere: keep",
            "' tallowmere: keep", "Public c As Long, d As Long ' why", "Private e As Long ' note",
            "' a note"}),
      objects);
  // The kept "a, b" line becomes two lines each carrying the annotation; the "c, d" line under an
  // annotation line keeps that line above c and puts the annotation on d's own line, so both names
  // stay kept; the comments "' why" and "' note" go.
  EXPECT_EQ(cleaned,
            Crlf({"Attribute VB_Name = \"modApi\"", "Private a As Long ' tallowmere: keep",
                  "Private b As Long ' tallowmere: keep", "' tallowmere: keep", "Public c As Long",
                  "Public d As Long ' tallowmere: keep", "Private e As Long", ""}));
}

// With the option a Function's assignment to its name and a recursive call
// are no uses: a procedure nobody calls is found, one called elsewhere stays.
TEST(SelfUses, AProcedureOwnBodyIsNoUseOfItsNameWithTheOption) {
  // Rounded only assigns its own name, Walk only calls itself, Twice is called from Api, and the
  // public Api and Lonely are used only inside their own bodies.
  const std::string text =
      Crlf({"Private Function Rounded(ByVal x As Double) As Double", "    Rounded = Int(x + 0.5)",
            "End Function", "Private Sub Walk(ByVal n As Long)", "    If n > 0 Then Walk n - 1",
            "End Sub", "Private Function Twice(ByVal x As Long) As Long", "    Twice = 2 * x",
            "End Function", "Public Function Api() As Long", "    Api = Twice(1)", "End Function",
            "Public Function Lonely() As Long", "    Lonely = 1", "End Function"});
  const std::vector<std::string> objects;
  FailureLog events;
  AnalysisInput input = InputFor("modMath.bas", objects);
  const auto without = SearchPrivateText(text, input, events);
  ASSERT_TRUE(without);
  // Without the option the self uses count, so no private procedure is unused.
  EXPECT_EQ(without->unused, 0);
  input.ignoreSelfUses = true;
  const auto with = SearchPrivateText(text, input, events);
  ASSERT_TRUE(with);
  // Twice stays because Api calls it, and the option does not take that call away.
  EXPECT_EQ(Verdicts(*with), (std::vector<std::string>{"Rounded unused", "Walk unused"}));
  NoOtherModules others;
  const auto publics = SearchPublicText(text, input, others, events);
  ASSERT_TRUE(publics);
  // With no other module using them and their own bodies ignored, Api and Lonely are unused.
  EXPECT_EQ(Verdicts(*publics), (std::vector<std::string>{"Api unused", "Lonely unused"}));
  input.ignoreSelfUses = false;
  const auto publicsWithout = SearchPublicText(text, input, others, events);
  ASSERT_TRUE(publicsWithout);
  // Without the option each body's assignment to its own name is a use in its own module, so both
  // are made private instead.
  EXPECT_EQ(Verdicts(*publicsWithout),
            (std::vector<std::string>{"Api made private", "Lonely made private"}));
}

}  // namespace
}  // namespace tallowmere
