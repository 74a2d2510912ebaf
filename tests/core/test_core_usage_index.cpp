#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "analysis_helpers.h"
#include "core/analysis/private_analysis.h"
#include "core/analysis/public_analysis.h"
#include "core/analysis/usage_index.h"
#include "core/analysis/usage_keys.h"
#include "core/analysis/usage_test.h"
#include "core/analysis/use_counts.h"
#include "core/base/row_table.h"
#include "core/steps/public_step.h"
#include "support/form_run.h"
#include "core/steps/step_events.h"

namespace tallowmere {
namespace {

using namespace testing_analysis;

// Names that overlap each other, hold "_Error", end where a longer word
// goes on, stand in brackets, or are written in another letter case than
// another (Windows-1252 letters included).
constexpr std::array<const char*, 25> kNames = {
    "x",        "xs",  "F_x",   "x_Error", "c_ErrorSave", "Error",   "Tot",     "Total", "Totals",
    "subTotal", "gA",  "gAB",   "a",       "b",           "s",       "Public",  "[Tot]", "[x]",
    "X",        "TOT", "tOTAL", "Gab",     "[tot]",       "caf\xe9", "CAF\xc9",
};

// Lines where a name is used, half used, or only looks used. {n} and {m}
// stand for two names.
constexpr std::array<const char*, 36> kTemplates = {
    "Public {n} As Long",
    "Private {n} As Long",
    "    Static {n} As Long",
    "Public Sub {n}()",
    "Private Function {n}() As Long",
    "Public Const {n} = \"{m}\"",
    "Private {n},{m}",
    "Private = {n}",
    "Private .{n}",
    "End Sub",
    "End Function",
    "    {n} = {m} + 1",
    "    Call F_{n}(1)",
    "    ReDim {n}s(5)",
    "    ReDim {n}({m})",
    "    y = {n}{m}",
    "    y = {m}{n} ' {n}",
    "    ' {n} here",
    "    s = \"it's\" & {n}",
    "On Error GoTo {n}_Error",
    "{n}_Error:",
    "{n}_Error: {m} = 1",
    "    a.{n}.b = {m}",
    "    Debug.Print ({n}, {m})",
    "\t{n} = 1",
    "    x{n}y = {n}",
    "{n}",
    "    {n}$ = {m}",
    "    {n}= {m}+1",
    "    If {m}.{n}) Then",
    "'~~Unused~~ |Public {n} As Long",
    "    {n}_{m}({n})",
    "",
    "    Debug.Print \"{n} {m}\"",
    "    [{n}] = [{m}]s + 1",
    "    ReDim [{n}](2): ReDim [{m}]",
};

std::string Fill(std::string line, const std::string& n, const std::string& m) {
  for (std::string::size_type at; (at = line.find("{n}")) != std::string::npos;) {
    line.replace(at, 3, n);
  }
  for (std::string::size_type at; (at = line.find("{m}")) != std::string::npos;) {
    line.replace(at, 3, m);
  }
  return line;
}

// Names get the module's own ending half of the time, so that some are used
// in their module only.
std::string RandomModule(std::mt19937& random, int lines, const std::string& own = "") {
  std::uniform_int_distribution<std::size_t> pick(0, kNames.size() - 1);
  std::bernoulli_distribution owned(0.5);
  auto name = [&] { return std::string(kNames[pick(random)]) + (owned(random) ? own : ""); };
  std::uniform_int_distribution<std::size_t> shape(0, kTemplates.size() - 1);
  std::string text;
  for (int i = 0; i < lines; ++i) {
    const std::string n = name();
    text += Fill(kTemplates[shape(random)], n, name());
    text += (i % 7 == 3) ? "\n" : "\r\n";  // some lone LF line ends too
  }
  return text;
}

TEST(UsageIndex, CandidatesHoldEveryLineThatUsesTheName) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 40; ++round) {
    const std::string text = RandomModule(random, 60);
    const auto lines = LinesOf(text);
    const UsageIndex index(std::vector<std::string_view>(lines.begin(), lines.end()));
    std::vector<std::string> names(kNames.begin(), kNames.end());
    names.insert(names.end(), {"a,b", "=", ".x", "x_", "_x", "Error:", "s(", "Tot al", "x,",
                               "[[x]]", "(x)", "[Tot", "[a b]"});
    for (const auto& name : names) {
      const auto candidates = index.Candidates(name);
      EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
      EXPECT_EQ(std::adjacent_find(candidates.begin(), candidates.end()), candidates.end());
      long long literal = 0;
      for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (!IsVarTrue(lines[i], name)) continue;
        ++literal;
        EXPECT_TRUE(std::binary_search(candidates.begin(), candidates.end(), i))
            << "line [" << lines[i] << "] name [" << name << "]";
      }
      EXPECT_EQ(index.CountUses(name), literal) << name;
    }
  }
}

TEST(UsageIndex, LeadingWordIsTheKey) {
  EXPECT_EQ(LeadingWord("a,bcd"), "a");
  EXPECT_EQ(LeadingWord("F_x"), "F_x");
  EXPECT_EQ(LeadingWord("=.("), "");
  EXPECT_EQ(LeadingWord(",x"), "");
  EXPECT_EQ(LeadingWord("caf\xe9s(1)"), "caf\xe9s");
}

// A name that begins with another character is looked up by a run of word
// characters it encloses; a run at its end may go on in the line.
TEST(UsageIndex, ANameInBracketsIsLookedUpByTheWordInside) {
  EXPECT_EQ(LookupWord("Tot al"), "Tot");
  EXPECT_EQ(LookupWord("[Select]"), "Select");
  EXPECT_EQ(LookupWord("[caf\xe9]"), "caf\xe9");
  EXPECT_EQ(LookupWord("[a b]"), "a");
  EXPECT_EQ(LookupWord(",x,y"), "x");
  EXPECT_EQ(LookupWord(".x"), "");
  EXPECT_EQ(LookupWord("[Tot"), "");
  EXPECT_EQ(LookupWord("=.("), "");
}

TEST(UsageIndex, KeysAreWordsAndThePartsAfterUnderscores) {
  std::vector<std::string_view> keys;
  ForEachUseKey("  Call Form_Load(x_, _y, a__b) ' caf\xe9",
                [&](std::string_view key) { keys.push_back(key); });
  EXPECT_EQ(keys, (std::vector<std::string_view>{"Call", "Form_Load", "Load", "x_", "_y", "y",
                                                 "a__b", "_b", "b", "caf\xe9"}));
  std::vector<std::string_view> words;
  ForEachReDimWord("ReDim xs(5): ReDim Preserve ys(1): ReDim (z): ReDim ",
                   [&](std::string_view word) { words.push_back(word); });
  EXPECT_EQ(words, (std::vector<std::string_view>{"xs", "Preserve"}));
}

// Lines that hold the name but only some of which use it: inside longer
// words before the real use, after "ReDim " at the start of a longer word,
// after an underscore before "(", with a trailing comma, with letters of
// Windows-1252, and names of one character.
TEST(UsageIndex, TrickyLinesCountAsTheLineByLineTest) {
  struct Case {
    std::string_view name;
    std::vector<std::string_view> lines;
    std::vector<int> uses;  // the lines the usage test accepts
  };
  const std::vector<Case> cases = {
      {"x",
       {"ReDim xs(5)", "F_x(1)", "y = 1", "xx = 2", "xx = x", "F_x = 1", "Call ab_x (1)", "x"},
       {0, 1, 4, 7}},
      {"Tot", {"Totals = Tot + 1", "subTot = 1", "ReDim Totals(3)", "  ReDim  Tot(3)"}, {0, 2, 3}},
      {"a,", {"Dim a, b", "Private a,b", "x = fa, 1", "a,"}, {0, 3}},
      {"Public", {"Public Const P = \"Public \"", "x.Public(1)", "y = NotPublic(1)"}, {0, 1}},
      {"caf\xe9",
       {"Dim caf\xe9s", "x = caf\xe9 + 1",
        "x = d\xe9"
        "caf\xe9"},
       {1}},
      {"\xe9t\xe9", {"\xe9t\xe9 = 1", "s\xe9t\xe9 = 2", "b_\xe9t\xe9(1)"}, {0, 2}},
      {"i", {"For i = 1 To n", "Next i", "If ii Then", "' i", "On Error GoTo i_Error"}, {0, 1}},
      {"Load", {"Private Sub Form_Load()", "Form_Load", "Call Load(1)"}, {0, 2}},
      {"x_", {"Call x_(1)", "x_y = 1", "a_x_(2)"}, {0, 2}},
      {"CreateShortcut",
       {"Public Function CreateShortcut()", "Call CreateShortCut(a)", "x = CREATESHORTCUTS",
        "ReDim createshortcut(2)", "' CREATESHORTCUT"},
       {0, 1, 3}},
      {"A\xf1o", {"A\xd1O = 1", "a\xf1o2 = 1", "x = a\xd1o", "y = b_A\xd1O(1)"}, {0, 2, 3}},
      {"[Select]",
       {"Public [Select] As String", "x = [Select]s", "ReDim [Select](2)", "' [Select]",
        "y = a[Select]b", "Select Case x", "ReDim [Select]s"},
       {0, 2, 6}},
  };
  for (const Case& c : cases) {
    const UsageIndex index(c.lines);
    std::vector<int> literal;
    for (int i = 0; i < static_cast<int>(c.lines.size()); ++i) {
      if (IsVarTrue(c.lines[i], c.name)) literal.push_back(i);
    }
    EXPECT_EQ(literal, c.uses) << c.name;
    EXPECT_EQ(index.CountUses(c.name), static_cast<long long>(literal.size())) << c.name;
    const auto candidates = index.Candidates(c.name);
    EXPECT_TRUE(std::includes(candidates.begin(), candidates.end(), literal.begin(), literal.end()))
        << c.name;
  }
}

// Every pair of characters around a name, in every position of a line: a
// use pair added to the usage test that the keys do not cover shows here.
TEST(UsageIndex, EveryNeighbourOfANameIsCovered) {
  std::vector<std::string> lines;
  for (int before = 0; before < 256; ++before) {
    for (int after = 0; after < 256; ++after) {
      const std::string around = {static_cast<char>(before), 'x', 'y', static_cast<char>(after)};
      lines.push_back(around);
      lines.push_back("ab" + around + "cd");
      lines.push_back("ReDim" + around);
    }
  }
  const UsageIndex index(std::vector<std::string_view>(lines.begin(), lines.end()));
  for (std::string_view name : {"xy", "x", "xy,", "_xy"}) {
    long long literal = 0;
    for (const auto& line : lines) literal += IsVarTrue(line, name) ? 1 : 0;
    EXPECT_GT(literal, 0) << name;
    EXPECT_EQ(index.CountUses(name), literal) << name;
  }
}

TEST(UsageIndex, FindsWordsInsideLongerWords) {
  const std::vector<std::string_view> lines = {"ReDim xs(5)", "F_x(1)", "y = 1", "xx = 2"};
  const UsageIndex index(lines);
  EXPECT_EQ(index.Candidates("x"), (std::vector<int>{0, 1}));
  EXPECT_EQ(index.CountUses("x"), 2);  // ReDim xs(5) and F_x(1)
  EXPECT_EQ(index.Candidates("q"), std::vector<int>{});
  EXPECT_EQ(index.CountUses(""), 0);
}

// The Private analysis's and the Public own count's row count, through the
// names' leading words and through the literal loops.
TEST(CountUsesInRows, AgreesWithTheLiteralLoops) {
  std::mt19937 random(3);
  NoEvents events;
  RowTable names;
  for (const char* name : kNames) names.Append(name);
  for (const char* name :
       {"a,b", "=", ".x", "x_", "_x", "Error:", "s(", "", "x", "Tot al", "[Tot", "(x)"}) {
    names.Append(name);  // "x" a second time
  }
  for (int round = 0; round < 20; ++round) {
    RowTable rows;
    for (const auto& line : LinesOf(RandomModule(random, 80))) rows.Append(line);
    rows.Append("    ReDim Totals(2): ReDim xs(1)");
    const auto literal = CountUsesInRows(rows, names.Rows(), true, events);
    EXPECT_EQ(CountUsesInRows(rows, names.Rows(), false, events), literal);
  }
  EXPECT_EQ(CountUsesInRows(names, {}, false, events), std::vector<int>{});
}

// The same analyses with the index and with the literal loops, on the same
// generated modules, give the same bytes, tables, counts and findings.
class IndexedAgainstLiteral : public ::testing::Test {
 protected:
  struct Side {
    SilentFrontEnd view;
    FrmTallowmere w{view};
    std::filesystem::path folder;
  };
  void Prepare(Side& side, const std::string& name, bool literal) {
    side.w.literalCounting = literal;
    side.folder = std::filesystem::path(temp_.Path()) / name;
    std::filesystem::create_directories(side.folder / "Clean_P");
    side.w.project.ProjectFolder = side.folder.string() + "/";
    side.w.project.CleanFolderName = "Clean_P";
  }
  testing::TempFolder temp_;
  // The Public analysis of the module as its stage runs it: the text it
  // gives is written back, and the result returned.
  static AnalysisResult AnalysePublic(Side& side, const std::string& name) {
    const auto path = side.folder / "Clean_P" / name;
    AnalysisInput input = InputFor(name, {});
    input.literalCounting = side.w.literalCounting;
    testing::FormRun run(side.w);
    WorkingFolderModules others(run, name);
    StepEvents events(run);
    auto result = SearchPublicText(ReadFile(path), input, others, events);
    EXPECT_TRUE(result.has_value());
    if (!result) return {};
    WriteFile(path, result->text);
    return *result;
  }
};

void ExpectSameResult(const AnalysisResult& a, const AnalysisResult& b) {
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.declarations.names, b.declarations.names);
  EXPECT_EQ(a.declarations.rows, b.declarations.rows);
  EXPECT_EQ(a.declarations.uses, b.declarations.uses);
  EXPECT_EQ(a.declarations.ownUses, b.declarations.ownUses);
  EXPECT_EQ(a.declared, b.declared);
  EXPECT_EQ(a.unused, b.unused);
  EXPECT_EQ(a.madePrivate, b.madePrivate);
  ASSERT_EQ(a.findings.size(), b.findings.size());
  for (std::size_t i = 0; i < a.findings.size(); ++i) {
    EXPECT_EQ(a.findings[i].name, b.findings[i].name);
    EXPECT_EQ(a.findings[i].line, b.findings[i].line);
    EXPECT_EQ(a.findings[i].verdict, b.findings[i].verdict);
  }
}

TEST(IndexedAgainstLiteralRows, PrivateCountsAgree) {
  std::mt19937 random(7);
  AnalysisInput indexed = InputFor("modGen.bas", {});
  AnalysisInput literal = indexed;
  literal.literalCounting = true;
  int declared = 0, unused = 0;
  for (int round = 0; round < 30; ++round) {
    const std::string text = RandomModule(random, 120);
    FailureLog events;
    const auto a = SearchPrivateText(text, indexed, events);
    const auto b = SearchPrivateText(text, literal, events);
    ASSERT_TRUE(a && b);
    ExpectSameResult(*a, *b);
    EXPECT_TRUE(events.failed.empty());
    declared += a->declared;
    unused += a->unused;
  }
  EXPECT_GT(unused, 0);
  EXPECT_GT(declared, unused);
}

TEST_F(IndexedAgainstLiteral, PublicCountsAgreeOverAWholeProject) {
  std::mt19937 random(11);
  Side indexed, literal;
  Prepare(indexed, "indexed", false);
  Prepare(literal, "literal", true);
  const int modules = 6;
  for (int i = 0; i < modules; ++i) {
    const std::string name = "mod" + std::to_string(i) + ".bas";
    // Bracketed names, one used nowhere and one in its own module only.
    const std::string n = std::to_string(i);
    const std::string text = RandomModule(random, 150, "_" + n) + "Public [Spare" + n +
                             "] As String\r\nPublic [Own" + n + "] As Long\r\nSub Use" + n +
                             "()\r\n    [OWN" + n + "] = 1\r\nEnd Sub\r\n";
    for (Side* side : {&indexed, &literal}) {
      WriteFile(side->folder / "Clean_P" / name, text);
      side->w.EditModules().AddItem(name);
    }
  }
  // Module by module, as a run does: each later module reads the earlier
  // ones as the analysis rewrote them.
  int unused = 0, madePrivate = 0;
  for (int i = 0; i < modules; ++i) {
    const std::string name = "mod" + std::to_string(i) + ".bas";
    const AnalysisResult a = AnalysePublic(indexed, name);
    const AnalysisResult b = AnalysePublic(literal, name);
    EXPECT_TRUE(indexed.w.Errors().empty());
    EXPECT_TRUE(literal.w.Errors().empty());
    ExpectSameResult(a, b);
    unused += a.unused;
    madePrivate += a.madePrivate;
  }
  for (int i = 0; i < modules; ++i) {
    const std::string name = "mod" + std::to_string(i) + ".bas";
    EXPECT_EQ(ReadFile(indexed.folder / "Clean_P" / name),
              ReadFile(literal.folder / "Clean_P" / name));
  }
  EXPECT_GT(unused, 0);
  EXPECT_GT(madePrivate, 0);
  const std::string last = ReadFile(indexed.folder / "Clean_P" / "mod5.bas");
  EXPECT_NE(last.find("Private [Own5] As Long"), std::string::npos) << last;
  EXPECT_NE(last.find("|Public [Spare5] As String"), std::string::npos) << last;
}

}  // namespace
}  // namespace tallowmere
