// The line diff and its unified form: the hunks as diff -u writes them, and
// on random texts a shortest edit script that the hunks give back exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/project/line_diff.h"
#include "core/project/unified_diff.h"

namespace tallowmere {
namespace {

// "1\n2\n...\nn\n" with some lines replaced.
std::string Numbered(int n, std::vector<std::pair<int, std::string>> replaced = {}) {
  // Each replaced pair's first is a 1-based line number; if a number is listed twice, the first
  // pair found wins. For example, Numbered(3, {{2, "x"}}) gives "1\nx\n3\n".
  std::string text;
  for (int i = 1; i <= n; ++i) {
    auto found =
        std::find_if(replaced.begin(), replaced.end(), [i](const auto& r) { return r.first == i; });
    text += (found == replaced.end() ? std::to_string(i) : found->second) + "\n";
  }
  return text;
}

// The header lines every non-empty diff in the table starts with.
constexpr const char* kHeaders = "--- a/Module1.bas\n+++ b/Module1.bas\n";

struct DiffCase {
  const char* name;
  std::string before;
  std::string after;
  std::string hunks;  // what follows the headers; empty: no diff at all
};

// Lets GoogleTest show a case by its name instead of its bytes.
void PrintTo(const DiffCase& c, std::ostream* os) { *os << c.name; }

class UnifiedDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(UnifiedDiffCases, HunksAsDiffWritesThem) {
  const DiffCase& c = GetParam();
  const std::string diff = UnifiedDiff(c.before, c.after, "a/Module1.bas", "b/Module1.bas");
  // An empty hunks field means UnifiedDiff must return an empty string, with no headers either.
  EXPECT_EQ(diff, c.hunks.empty() ? "" : kHeaders + c.hunks);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnifiedDiffCases,
    ::testing::Values(
        DiffCase{"BothEmpty", "", "", ""}, DiffCase{"Identical", Numbered(5), Numbered(5), ""},
        DiffCase{"AllNew", "", "a\nb\n", "@@ -0,0 +1,2 @@\n+a\n+b\n"},
        DiffCase{"AllRemoved", "a\nb\n", "", "@@ -1,2 +0,0 @@\n-a\n-b\n"},
        DiffCase{"OneLineEachSide", "a\n", "b\n", "@@ -1 +1 @@\n-a\n+b\n"},
        DiffCase{"ChangeAtStart", Numbered(8), Numbered(8, {{1, "x"}}),
                 "@@ -1,4 +1,4 @@\n-1\n+x\n 2\n 3\n 4\n"},
        DiffCase{"ChangeAtEnd", Numbered(8), Numbered(8, {{8, "x"}}),
                 "@@ -5,4 +5,4 @@\n 5\n 6\n 7\n-8\n+x\n"},
        DiffCase{"InsertionAfterTheLastLine", Numbered(6), Numbered(6) + "7\n",
                 "@@ -4,3 +4,4 @@\n 4\n 5\n 6\n+7\n"},
        DiffCase{"DeletionsBeforeInsertions", "a\nb\nc\n", "a\nx\ny\nc\n",
                 "@@ -1,3 +1,4 @@\n a\n-b\n+x\n+y\n c\n"},
        // Six unchanged lines between two changes: their contexts meet.
        DiffCase{"ContextsThatMeetMakeOneHunk", Numbered(20), Numbered(20, {{5, "x"}, {12, "y"}}),
                 "@@ -2,14 +2,14 @@\n 2\n 3\n 4\n-5\n+x\n 6\n 7\n 8\n 9\n 10\n 11\n-12\n+y\n 13\n"
                 " 14\n 15\n"},
        DiffCase{"SevenLinesApartMakeTwoHunks", Numbered(20), Numbered(20, {{5, "x"}, {13, "y"}}),
                 "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+x\n 6\n 7\n 8\n"
                 "@@ -10,7 +10,7 @@\n 10\n 11\n 12\n-13\n+y\n 14\n 15\n 16\n"},
        DiffCase{"NoNewlineOnEitherSide", "a\nb", "a\nc",
                 "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+c\n"
                 "\\ No newline at end of file\n"},
        DiffCase{"NewlineAddedAtTheEnd", "a\nb", "a\nb\n",
                 "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b\n"},
        // The carriage return is part of its line: only a line end differs.
        DiffCase{"CrLfLinesCompareAsBytes", "a\r\nb\r\nc\r\n", "a\r\nb\nc\r\n",
                 "@@ -1,3 +1,3 @@\n a\r\n-b\r\n+b\n c\r\n"},
        DiffCase{"Windows1252BytesAsTheyAre", "caf\xe9\r\n", "'~~Unused~~ |caf\xe9\r\n",
                 "@@ -1 +1 @@\n-caf\xe9\r\n+'~~Unused~~ |caf\xe9\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file name holding a space gets a tab after it on both header lines; names in the table have
// none.
TEST(UnifiedDiffNames, ANameWithABlankEndsWithATab) {
  EXPECT_EQ(UnifiedDiff("a\n", "b\n", "a/frm Main.frm", "b/frm Main.frm"),
            "--- a/frm Main.frm\t\n+++ b/frm Main.frm\t\n@@ -1 +1 @@\n-a\n+b\n");
}

// --- random texts ---------------------------------------------------------------

std::vector<std::string> SplitLines(const std::string& text) {
  // Each piece keeps its \n, and a last line without one is kept as it stands, so joining the
  // pieces gives the text back. An empty text gives no lines.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// Numbers each distinct line in order of first sight, sharing the map across calls so that equal
// lines in before and after get equal ids. try_emplace leaves an existing id unchanged: a, b, a
// gives 0, 1, 0.
std::vector<int> Ids(const std::vector<std::string>& lines, std::map<std::string, int>& ids) {
  std::vector<int> numbers;
  for (const auto& line : lines) {
    numbers.push_back(ids.try_emplace(line, static_cast<int>(ids.size())).first->second);
  }
  return numbers;
}

// table[i][j] is the length of a longest common subsequence of the first i ids of a and the first
// j of b; the last cell covers both whole lists.
int LongestCommon(const std::vector<int>& a, const std::vector<int>& b) {
  std::vector<std::vector<int>> table(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                         : std::max(table[i - 1][j], table[i][j - 1]);
    }
  }
  return table[a.size()][b.size()];
}

// Applies the hunks to before, as patch would with no fuzz: every context
// and removed line must stand where the header says.
std::string Apply(const std::string& before, const std::string& diff) {
  // Compares whole lines with their ends, so the \n that follows each body line in the diff is
  // part of what is matched.
  const auto old = SplitLines(before);
  const auto lines = SplitLines(diff);
  std::string out;
  std::size_t next = 0;  // the first line of before not yet copied
  // k starts at 2 to skip the two header lines.
  for (std::size_t k = 2; k < lines.size();) {
    int oldStart = 0, oldCount = 1, newStart = 0, newCount = 1;
    const std::string& header = lines[k++];
    // Fewer than two fields means the old count was left out: in "@@ -1 +1,2 @@" the scan stops at
    // the blank after 1. The header is then reread in the short form with the old count set to
    // one.
    if (std::sscanf(header.c_str(), "@@ -%d,%d +%d,%d @@", &oldStart, &oldCount, &newStart,
                    &newCount) < 2) {
      oldCount = 1;
      std::sscanf(header.c_str(), "@@ -%d +%d", &oldStart, &newStart);
    }
    // A hunk that removes nothing names the line after which it inserts, so its first index is
    // oldStart itself; otherwise oldStart is 1-based. So -0,0 starts at index 0, and -4,3 at index
    // 3.
    const std::size_t first = oldCount == 0 ? oldStart : oldStart - 1;
    // Each hunk must start at or after where the previous one ended.
    EXPECT_GE(first, next) << header;
    while (next < first) out += old[next++];
    for (; k < lines.size() && !lines[k].starts_with("@@"); ++k) {
      std::string text = lines[k].substr(1);
      if (k + 1 < lines.size() && lines[k + 1].starts_with("\\ No newline")) text.pop_back();
      // Context and removed lines must match before at the current position, and both advance it.
      if (lines[k][0] != '+') {
        EXPECT_LT(next, old.size()) << header;
        if (next < old.size()) {
          EXPECT_EQ(old[next], text) << header;
        }
        ++next;
      }
      // Context and added lines go to the output.
      if (lines[k][0] != '-') out += text;
      // Consumes the No newline marker together with the line it belongs to.
      if (k + 1 < lines.size() && lines[k + 1].starts_with("\\ No newline")) ++k;
    }
  }
  while (next < old.size()) out += old[next++];
  return out;
}

std::string RandomText(std::mt19937& random, int maxLines) {
  // Five fixed CR LF lines recur often, so there are many common subsequences to choose among.
  // About one text in four loses its final CR LF, leaving a last line without an end.
  static const char* const kLines[] = {"Dim x As Long\r\n", "End Sub\r\n", "\r\n",
                                       "    x = x + 1\r\n", "' note\r\n"};
  std::string text;
  const int n = std::uniform_int_distribution<int>(0, maxLines)(random);
  for (int i = 0; i < n; ++i) text += kLines[std::uniform_int_distribution<int>(0, 4)(random)];
  if (!text.empty() && random() % 4 == 0) text.resize(text.size() - 2);  // no line end
  return text;
}

TEST(LineDiff, RandomTextsGetAShortestScriptAndHunksThatGiveTheNewTextBack) {
  // A fixed seed makes the rounds repeat with the same standard library, so a failure can be
  // reproduced.
  std::mt19937 random(20240611);
  for (int round = 0; round < 1500; ++round) {
    const std::string before = RandomText(random, 14);
    const std::string after = RandomText(random, 14);
    std::map<std::string, int> ids;
    const auto a = Ids(SplitLines(before), ids);
    const auto b = Ids(SplitLines(after), ids);
    // Replaying the steps must reach the end of both id lists, with every kept pair equal. The
    // deletes and inserts must number a.size() + b.size() - 2 * LCS, the fewest possible: for a =
    // 0,1,2 and b = 0,2,3 the LCS is 2, so 3 + 3 - 4 = 2 edits.
    const auto steps = ShortestEdit(a, b);
    std::size_t i = 0, j = 0, edits = 0;
    for (EditStep step : steps) {
      if (step == EditStep::kKeep) {
        ASSERT_LT(i, a.size());
        ASSERT_LT(j, b.size());
        EXPECT_EQ(a[i++], b[j++]);
      } else if (step == EditStep::kDelete) {
        ++i, ++edits;
      } else {
        ++j, ++edits;
      }
    }
    EXPECT_EQ(i, a.size());
    EXPECT_EQ(j, b.size());
    EXPECT_EQ(edits, a.size() + b.size() - 2 * static_cast<std::size_t>(LongestCommon(a, b)))
        << "round " << round;

    // Every context width, zero included, must give hunks that Apply turns back into after
    // exactly, and must give an empty diff exactly when the texts are equal.
    for (int context : {0, 1, 3}) {
      const std::string diff = UnifiedDiff(before, after, "a/M.bas", "b/M.bas", context);
      EXPECT_EQ(diff.empty(), before == after);
      if (!diff.empty()) {
        EXPECT_EQ(Apply(before, diff), after) << diff;
      }
    }
    // Stops after the first failing round, so one failure is not reported up to 1500 times.
    if (HasFailure()) break;
  }
}

// A long module whose every line changed, as an LF-only file's copy with
// CR LF: one hunk of all its lines, applying back exactly.
TEST(LineDiff, EveryLineChangedInALongModule) {
  std::string before, after;
  // Every one of the 30000 lines differs only by its CR, so there is nothing to keep, and the diff
  // is one hunk covering all lines on both sides.
  for (int i = 0; i < 30000; ++i) {
    const std::string line = "    total = total + amounts(" + std::to_string(i % 40) + ")";
    before += line + "\n";
    after += line + "\r\n";
  }
  const std::string diff = UnifiedDiff(before, after, "a/M.bas", "b/M.bas");
  EXPECT_TRUE(diff.starts_with("--- a/M.bas\n+++ b/M.bas\n@@ -1,30000 +1,30000 @@\n"));
  EXPECT_EQ(Apply(before, diff), after);
}

// A file with LF ends against its copy with CR LF ends: what differs in
// line ends alone is no change, and what is new comes in the file's ends.
TEST(UnifiedDiffInLineEndsOf, ShowsOnlyRealChangesInTheFirstFilesLineEnds) {
  // Differences in line ends alone give an empty diff, with no headers.
  EXPECT_EQ(UnifiedDiffInLineEndsOf("a\nb\n", "a\r\nb\r\n", "a/M", "b/M"), "");
  // The changed lines appear with the first text's LF ends, although the second text has CR LF.
  EXPECT_EQ(UnifiedDiffInLineEndsOf("a\nb\nc\n", "a\r\nB\r\nc\r\n", "a/M", "b/M"),
            "--- a/M\n+++ b/M\n@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n");
  // A file with CR LF ends keeps them for what is new.
  EXPECT_EQ(UnifiedDiffInLineEndsOf("a\r\n", "a\r\nb\r\n", "a/M", "b/M"),
            "--- a/M\n+++ b/M\n@@ -1 +1,2 @@\n a\r\n+b\r\n");
}

}  // namespace
}  // namespace tallowmere
