/*
 * Tests of fitting long lines. FitLongLine cuts one line into pieces joined by " _" continuations
 * and gives no value when it leaves the line whole. FitLongLinesText does the same over a whole
 * text and keeps each line's own ending, and the FitLongLines step rewrites the working files of a
 * run. The tables show that a line of 1023 bytes stays whole and one of 1024 is cut. A cut goes at
 * the last blank of a run outside string literals, each piece must fit with its " _", later pieces
 * are indented four blanks deeper, and a line that would need more than 25 pieces stays whole. The
 * first cleaning joins the pieces back to the same text, byte for byte.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "core/prepare/first_cleaning.h"
#include "core/prepare/fit_long_lines.h"
#include "core/prepare_helpers.h"
#include "core/run/cleaning_run.h"
#include "core/run/module_names.h"
#include "core/steps/fit_long_lines_step.h"
#include "support/form_run.h"

namespace tallowmere {
namespace {

using testing_prepare::CleanedOn;

using testing_prepare::Crlf;
using testing_prepare::WorkingFolderTest;

// Splits on CR LF only. A final CR LF adds no empty line, and an empty text gives no lines, so a
// CR LF b CR LF and a CR LF b both give {a, b}.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // When no CR LF is left, end is the size, so start goes past it and the loop ends.
    start = end + 2;
  }
  return lines;
}

// A query built over many continued lines, as real projects write them.
std::string ContinuedSql(int pieces) {
  // Each piece is a literal that ends in " & _". Its apostrophes sit inside the literal, where
  // neither the joining nor the fitting may read them as a comment.
  std::string text =
      "Attribute VB_Name = \"modSql\"\r\nPrivate Function InvoiceQuery() As String\r\n";
  text += "    InvoiceQuery = \"SELECT i.Number, i.Date, c.Name \" & _\r\n";
  for (int i = 0; i < pieces; ++i) {
    text += "        \"LEFT JOIN Lines l" + std::to_string(i) + " ON l" + std::to_string(i) +
            ".Invoice = i.Number AND l" + std::to_string(i) + ".Kind = 'it''s " +
            std::to_string(i) + "' \" & _\r\n";
  }
  text += "        \"WHERE i.Paid = 0\"\r\nEnd Function\r\n";
  return text;
}

TEST(FitLongLinesText, ALongJoinedQueryComesBackInPiecesThatJoinToTheSameStatement) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  RowTable objects;
  // 70 pieces of about 80 bytes join into one statement of more than 5000 bytes, so the header,
  // the heading, the statement and End Function make four lines.
  const std::string joined = CleanedOn(w, "modSql.bas", ContinuedSql(70), objects);
  const std::vector<std::string> joinedLines = SplitLines(joined);
  ASSERT_EQ(joinedLines.size(), 4u);
  ASSERT_GT(joinedLines[2].size(), 5000u);

  const auto fitted = FitLongLinesText(joined);
  ASSERT_TRUE(fitted.has_value());
  const std::vector<std::string> lines = SplitLines(*fitted);
  ASSERT_GT(lines.size(), 8u);
  // Without the header, the heading and End Function, the lines left are the statement's pieces,
  // at most kMaxPhysicalLines of them.
  EXPECT_LE(lines.size() - 3, static_cast<std::size_t>(kMaxPhysicalLines));
  for (const std::string& line : lines) EXPECT_LE(line.size(), kMaxPhysicalLine);
  EXPECT_EQ(lines[0], joinedLines[0]);
  EXPECT_EQ(lines[1], joinedLines[1]);
  EXPECT_EQ(lines.back(), "End Function");
  // The pieces after the first are indented four blanks deeper.
  for (std::size_t i = 3; i + 1 < lines.size(); ++i) {
    // Eight blanks are the statement's own four plus four more, and the ninth byte must not be a
    // blank. The loop runs from the second piece to the line before End Function.
    EXPECT_TRUE(lines[i].starts_with("        ") && lines[i][8] != ' ') << lines[i];
  }
  // Joining again gives the statement back, byte for byte.
  EXPECT_EQ(CleanedOn(w, "modSql.bas", *fitted, objects), joined);
}

struct LineCase {
  const char* name;
  std::string line;
  std::vector<std::string> pieces;  // empty: the line stays whole
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class FitLongLineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(FitLongLineTable, CutsOnlyWhereItMay) {
  // The second argument is the line ending put between the pieces.
  const auto fitted = FitLongLine(GetParam().line, "\r\n");
  if (GetParam().pieces.empty()) {
    EXPECT_FALSE(fitted.has_value());
    return;
  }
  ASSERT_TRUE(fitted.has_value());
  EXPECT_EQ(SplitLines(*fitted), GetParam().pieces);
}

std::string CaseName(const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; }

// 600 + 1 + 600 bytes is over the 1023-byte limit, so one cut at the middle blank gives two
// pieces.
const std::string kA = std::string(600, 'a');
const std::string kB = std::string(600, 'b');
const std::string kC = std::string(300, 'c');
const std::string k1021 = std::string(1021, 'k');

INSTANTIATE_TEST_SUITE_P(
    Lines, FitLongLineTable,
    ::testing::Values(
        LineCase{"FitsAt1023", std::string(1000, 'x') + " " + std::string(22, 'y'), {}},
        LineCase{"CutAt1024",
                 kA + " " + std::string(423, 'y'),
                 {kA + " _", "    " + std::string(423, 'y')}},
        // The first piece takes the last cut point that fits, "_" included.
        LineCase{"LastCutPointThatFits", k1021 + " d e", {k1021 + " _", "    d e"}},
        LineCase{"OneByteTooMany", std::string(1022, 'k') + " d e", {}},
        // Of a run of blanks only the last is a cut point.
        LineCase{"RunOfBlanks", kA + "   " + kB, {kA + "   _", "    " + kB}},
        LineCase{
            "Indented", "    x = " + kA + " + " + kB, {"    x = " + kA + " + _", "        " + kB}},
        // Blanks inside a literal are text.
        LineCase{"BlanksInsideAString", "s = \"" + kA + " " + kB + "\"", {}},
        LineCase{"StringThenCode",
                 "s = \"" + kA + " " + kC + "\" & " + kC,
                 {"s = \"" + kA + " " + kC + "\" & _", "    " + kC}},
        LineCase{"NoCutPoint", std::string(1100, 'z'), {}},
        LineCase{"BlanksOnly", std::string(1100, ' '), {}}),
    CaseName);

// Words of 1000 bytes: each piece holds one, the last piece two.
std::string Words(int count) {
  // A piece with " _" holds only one 1000-byte word, 1002 bytes, while the last piece holds its
  // word and x. So count words give count pieces: 25 fit and 26 do not.
  std::string line;
  for (int i = 0; i < count; ++i) line += std::string(1000, 'w') + " ";
  return line + "x";
}

TEST(FitLongLine, TwentyFivePiecesAreAllowed) {
  const auto fitted = FitLongLine(Words(25), "\r\n");
  ASSERT_TRUE(fitted.has_value());
  EXPECT_EQ(SplitLines(*fitted).size(), 25u);
}

TEST(FitLongLine, NeedingMoreThan25LinesKeepsTheLineWhole) {
  EXPECT_FALSE(FitLongLine(Words(26), "\r\n").has_value());
}

TEST(FitLongLinesText, KeepsEachLinesOwnEnding) {
  const std::string longLine = kA + " " + kB;
  // A 1023-byte line needs no cut, so no value comes back. LF-ended lines get LF between their
  // pieces, and a last line without an ending stays without one.
  EXPECT_FALSE(FitLongLinesText("short\r\n" + std::string(1023, 'x') + "\n").has_value());
  EXPECT_EQ(FitLongLinesText("a\n" + longLine + "\nb\n"), "a\n" + kA + " _\n    " + kB + "\nb\n");
  EXPECT_EQ(FitLongLinesText("a\r\n" + longLine), "a\r\n" + kA + " _\r\n    " + kB);
  EXPECT_EQ(FitLongLinesText(longLine + "\r\n" + longLine + "\r\n"),
            kA + " _\r\n    " + kB + "\r\n" + kA + " _\r\n    " + kB + "\r\n");
}

// --- the step after the last module -------------------------------------------

class FitLongLinesStep : public WorkingFolderTest {};

TEST_F(FitLongLinesStep, RewritesOnlyModulesWithLongLines) {
  const std::string shortText = Crlf({"Attribute VB_Name = \"modShort\"", "x = 1"});
  Put("modShort.bas", shortText);
  Put("modLong.bas", Crlf({"x = " + kA + " & " + kB}));
  // An unchanged version shows that the short module was not written at all, not merely written
  // back with the same text.
  const auto before = w.files.Version(Working("modShort.bas").string());
  FitLongLines(testing::FormRun(w), {"modShort.bas", "modLong.bas"});
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(w.files.Version(Working("modShort.bas").string()), before);
  EXPECT_EQ(Get("modShort.bas"), shortText);
  EXPECT_EQ(Get("modLong.bas"), Crlf({"x = " + kA + " & _", "    " + kB}));
  EXPECT_EQ(w.StatusText(), "");
}

// A missing file is passed over without an error. A folder under a module's name fails with error
// 75 in FitLongLines, and the module after it is still fitted.
TEST_F(FitLongLinesStep, PassesOverAMissingFileAndReportsOtherFailures) {
  std::filesystem::create_directory(Working("modFolder.bas"));
  Put("modLong.bas", Crlf({"x = " + kA + " & " + kB}));
  FitLongLines(testing::FormRun(w), {"modGone.bas", "modFolder.bas", "modLong.bas"});
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "FitLongLines");
  EXPECT_EQ(w.Errors()[0].number, 75);
  EXPECT_EQ(Get("modLong.bas"), Crlf({"x = " + kA + " & _", "    " + kB}));
}

// The run fits the modules it went through, and only those.
TEST_F(FitLongLinesStep, TheRunFitsTheModulesItProcessed) {
  // Both files hold the same two-piece statement, its second piece indented eight blanks. Fitting
  // after the cleaning cuts it anew with four.
  const std::string continued =
      Crlf({"Attribute VB_Name = \"modA\"", "x = \"" + kA + "\" & _", "        \"" + kB + "\""});
  Put("modA.bas", continued);
  Put("modB.bas", continued);
  Put("Ledger.vbp", Crlf({"Type=Exe", "Module=modA; modA.bas", "Module=modB; modB.bas"}));
  GetModulesNames(testing::FormRun(w), Working("Ledger.vbp").string());
  w.ChecksEnabled(true);
  for (int box : {kCheckDim, kCheckPrivate, kCheckPublic, kFormatCode, kErrorHandlers}) {
    w.SetCheck(box, 0);
  }
  // With only the selected module checked and row 1 selected, the run goes through modB alone, so
  // modA stays as it was.
  w.SetCheck(kSelectedModule, 1);
  w.SelectRow(1);
  ComDetectUnusedDeclarations_Click(w);
  EXPECT_TRUE(w.Errors().empty());
  EXPECT_EQ(Get("modA.bas"), continued);
  EXPECT_EQ(Get("modB.bas"),
            Crlf({"Attribute VB_Name = \"modA\"", "x = \"" + kA + "\" & _", "    \"" + kB + "\""}));
  EXPECT_EQ(w.StatusText(), "All done.");
}

}  // namespace
}  // namespace tallowmere
