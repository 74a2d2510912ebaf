#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "analysis_helpers.h"
#include "core/analysis/usage_index_cache.h"
#include "core/analysis/usage_test.h"
#include "core/files/path_style.h"

namespace tallowmere {
namespace {

using namespace testing_analysis;

// The project-wide index against the usage test over every line of the
// files, as the Public analysis's literal loops count.
class UsageIndexCacheTest : public ::testing::Test {
 protected:
  std::string Put(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    files_.Write(path, text);
    return path;
  }
  std::vector<long long> Literal(const std::vector<std::string>& paths,
                                 const std::vector<std::string>& names) {
    std::vector<long long> counts(names.size(), 0);
    for (const auto& path : paths) {
      for (const auto& line : LinesOf(*files_.Read(path))) {
        for (std::size_t d = 0; d < names.size(); ++d) counts[d] += IsVarTrue(line, names[d]);
      }
    }
    return counts;
  }
  std::vector<long long> Indexed(const std::vector<std::string>& paths,
                                 const std::vector<std::string>& names) {
    std::vector<std::uint32_t> numbers;
    for (const auto& path : paths) numbers.push_back(cache_.Refresh(files_, path).file);
    return cache_.CountUses(names, numbers);
  }

  testing::TempFolder temp_;
  std::filesystem::path folder_{temp_.Path()};
  WorkingFiles files_;
  UsageIndexCache cache_;
};

const std::vector<std::string> kNames = {
    "x",  "xs", "Total", "Tot",   "F_x", "Load", "caf\xe9",  "a,",    ",b",  "=",  "Helper", "i",
    "x_", "",   "Sub",   "Error", "q",   "_x",   "[Select]", "[a b]", "(x)", ".x", "[Tot",
};

std::string RandomModule(std::mt19937& random, int lines) {
  static const std::vector<std::string> kLines = {
      "Public Total As Long",
      "    ReDim xs(5)",
      "    ReDim Preserve Totals(n)",
      "    Call F_x(1)",
      "Private Sub Form_Load()",
      "    x = Tot + Total",
      "    Debug.Print caf\xe9, caf\xe9s",
      "Dim a, b",
      "    y = a,b",
      "    Helper 1 ' Helper",
      "On Error GoTo x_Error",
      "x_Error:",
      "    For i = 1 To 10: Next i",
      "    s = \"Total \" & xx",
      "    Call x_(2): Call _x(3)",
      "End Sub",
      "",
      "Public [Select] As String",
      "    [Select] = [a b] & (x) & [Tot",
      "    ReDim [Select](2): y = .x ' [Select]",
      "    ReDim [Totals](2): s = \"[Select]\" & [Select]s",
  };
  std::uniform_int_distribution<std::size_t> pick(0, kLines.size() - 1);
  std::string text;
  for (int i = 0; i < lines; ++i) text += kLines[pick(random)] + (i % 5 == 0 ? "\n" : "\r\n");
  if (lines % 2 == 1) text += "x";  // a last line without a line break
  return text;
}

TEST_F(UsageIndexCacheTest, CountsAsTheUsageTestOverEveryLine) {
  std::mt19937 random(5);
  std::vector<std::string> paths;
  for (int i = 0; i < 8; ++i) {
    paths.push_back(Put("mod" + std::to_string(i) + ".bas", RandomModule(random, 40 + i)));
  }
  EXPECT_EQ(Indexed(paths, kNames), Literal(paths, kNames));
  // A subset, and one file twice.
  const std::vector<std::string> some = {paths[1], paths[5], paths[1]};
  EXPECT_EQ(Indexed(some, kNames), Literal(some, kNames));
  EXPECT_EQ(Indexed({}, kNames), std::vector<long long>(kNames.size(), 0));
}

TEST_F(UsageIndexCacheTest, ARewrittenFileIsCountedAsItNowStands) {
  const std::string a = Put("modA.bas", "    Helper 1\r\n    ReDim xs(2)\r\n");
  const std::string b = Put("modB.bas", "    x = 1\r\n");
  EXPECT_EQ(Indexed({a, b}, {"Helper", "x"}), (std::vector<long long>{1, 2}));
  Put("modA.bas", "    Helpers 1\r\n");
  EXPECT_EQ(Indexed({a, b}, {"Helper", "x"}), (std::vector<long long>{0, 1}));
  Put("modA.bas", "");
  const auto empty = cache_.Refresh(files_, a);
  EXPECT_TRUE(empty.empty);
  EXPECT_EQ(empty.done, 0);
  EXPECT_EQ(Indexed({a, b}, {"Helper", "x"}), (std::vector<long long>{0, 1}));
}

TEST_F(UsageIndexCacheTest, TheReadLoopsCountIsKept) {
  const std::string a = Put("modA.bas", "ab\r\nc\nd");
  const auto indexed = cache_.Refresh(files_, a);
  EXPECT_FALSE(indexed.empty);
  EXPECT_EQ(indexed.done, 2 + 2 + 1 + 2 + 1 + 2);
}

TEST_F(UsageIndexCacheTest, FilesOfAnotherProjectAreDropped) {
  const std::string a = Put("modA.bas", "    Helper 1\r\n");
  const std::string b = Put("modB.bas", "    Helper 2\r\n");
  const std::string c = Put("modC.bas", "    Helper 3\r\n");
  EXPECT_EQ(Indexed({a, b, c}, {"Helper"}), std::vector<long long>{3});
  cache_.KeepOnly(std::vector<std::string>{b});
  EXPECT_EQ(cache_.FileCount(), 1u);
  EXPECT_EQ(Indexed({b}, {"Helper"}), std::vector<long long>{1});
  // A dropped file comes back when asked for.
  EXPECT_EQ(Indexed({a, b}, {"Helper"}), std::vector<long long>{2});
  EXPECT_EQ(cache_.FileCount(), 2u);
}

TEST_F(UsageIndexCacheTest, AMissingFileFailsAsReadingIt) {
  try {
    cache_.Refresh(files_, (folder_ / "modGone.bas").string());
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Number(), 53);
  }
  const std::string a = Put("modA.bas", "    Helper 1\r\n");
  EXPECT_EQ(Indexed({a}, {"Helper"}), std::vector<long long>{1});
}

// Passes over the rows of the module list, one per module analysed, as the
// Public analysis makes them: each leaves out another module, files change
// between passes, a file at two rows counts twice, and a list of another
// generation is numbered anew. The counts never come from a file other than
// the ones asked for.
TEST_F(UsageIndexCacheTest, PassesOverTheRowsSkippingOneModuleEachCountTheFilesAskedFor) {
  std::mt19937 random(11);
  std::vector<std::string> rows;
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i) {
    rows.push_back("mod" + std::to_string(i) + ".bas");
    paths.push_back(Put(rows.back(), RandomModule(random, 20 + 3 * i)));
  }
  rows.push_back(rows[2]);
  paths.push_back(paths[2]);
  // The folder as the run spells it, which Put's paths must match on Windows too.
  const std::string folder = folder_.string() + Separator();
  const auto pass = [&](std::uint64_t generation, const std::string& skipped) {
    cache_.BeginPass(files_, rows, generation, folder);
    std::vector<std::string> others;
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (paths[row] == skipped) continue;
      EXPECT_EQ(cache_.RefreshRow(files_, static_cast<int>(row)).size, files_.Size(paths[row]));
      others.push_back(paths[row]);
    }
    EXPECT_EQ(cache_.CountUsesInPass(kNames, cache_.FileNumber(skipped)), Literal(others, kNames))
        << "without " << skipped;
  };
  for (int analysed = 0; analysed < 6; ++analysed) {
    pass(1, paths[static_cast<std::size_t>(analysed)]);
    Put(rows[static_cast<std::size_t>(analysed)], RandomModule(random, 30));
  }
  rows.erase(rows.begin());
  paths.erase(paths.begin());
  pass(2, "no such module");
  // Files taken one by one in another order give each file its own size.
  for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
    EXPECT_EQ(cache_.Refresh(files_, *path).size, files_.Size(*path)) << *path;
  }
}

TEST_F(UsageIndexCacheTest, AFileEditedOnDiskIsReadAgainInTheNextRun) {
  const std::string a = Put("modA.bas", "    Helper 1\r\n");
  EXPECT_EQ(Indexed({a}, {"Helper"}), std::vector<long long>{1});
  {
    // Another program writes the file; a longer text, so its size tells.
    WorkingFiles other;
    other.Write(a, "    Helper 1\r\n    Helper 2\r\n");
  }
  files_.BeginRun();
  EXPECT_EQ(Indexed({a}, {"Helper"}), std::vector<long long>{2});
  // Another set of working files is asked afresh, whatever its run.
  WorkingFiles fresh;
  EXPECT_EQ(cache_.Refresh(fresh, a).size, 28);
}

}  // namespace
}  // namespace tallowmere
