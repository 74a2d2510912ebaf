// The project generator behind the benchmarks: the same seed writes the same
// bytes, the project is laid out as VB6 writes one, and a whole run of the
// command line cleans it without an error box while finding unused code of
// every kind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunCli;
using testing::SnapshotTree;
using testing::TempFolder;

const std::string kGenerator = std::string(TALLOWMERE_BINARY_DIR) + "/bench/tallowmere-genproject";

bool Generate(const std::string& folder, int modules, long lines, int seed) {
  const std::string command = "'" + kGenerator + "' --modules " + std::to_string(modules) +
                              " --lines " + std::to_string(lines) + " --seed " +
                              std::to_string(seed) + " '" + folder + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The module entries of a project file, as paths below its folder.
std::vector<std::string> Modules(const std::string& folder, const std::string& project) {
  std::vector<std::string> paths;
  for (const std::string& line : testing::Lines(ReadFile(folder + "/" + project))) {
    std::string entry;
    if (line.starts_with("Form=")) entry = line.substr(5);
    if (line.starts_with("Module=") || line.starts_with("Class=")) {
      entry = line.substr(line.find("; ") + 2);
    }
    if (!entry.empty() && entry.back() == '\r') entry.pop_back();
    for (char& c : entry) {
      if (c == '\\') c = '/';
    }
    if (!entry.empty()) paths.push_back(folder + "/" + entry);
  }
  return paths;
}

// Lines of a text that ends every line in CR LF; -1 when a line ends
// otherwise or a CR stands alone.
long CrlfLines(const std::string& text) {
  long lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return -1;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return -1;
    lines += text[i] == '\n';
  }
  return text.empty() || text.back() == '\n' ? lines : -1;
}

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kGenerator)) GTEST_SKIP() << "built without the benchmarks";
  }
  TempFolder temp;
};

TEST_F(Generator, SameSeedWritesTheSameBytesAnotherSeedAnotherProject) {
  ASSERT_TRUE(Generate(temp / "a/Ledger", 12, 6000, 5));
  ASSERT_TRUE(Generate(temp / "b/Ledger", 12, 6000, 5));
  ASSERT_TRUE(Generate(temp / "c/Ledger", 12, 6000, 6));
  const auto first = SnapshotTree(temp / "a");
  EXPECT_GT(first.size(), 12u);
  EXPECT_TRUE(first == SnapshotTree(temp / "b"));
  EXPECT_FALSE(first == SnapshotTree(temp / "c"));
}

struct SizeCase {
  int modules;
  long lines;
};

class GeneratorSize : public Generator, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(GeneratorSize, WritesTheModulesItListsWithCrLfAndAboutTheLinesAskedFor) {
  const SizeCase c = GetParam();
  const std::string folder = temp / "Ledger";
  ASSERT_TRUE(Generate(folder, c.modules, c.lines, 3));
  const auto modules = Modules(folder, "Ledger.vbp");
  ASSERT_EQ(static_cast<int>(modules.size()), c.modules);
  EXPECT_TRUE(fs::exists(folder + "/Ledger.vbw"));
  long total = 0;
  int kinds[3] = {};
  for (const std::string& path : modules) {
    const long lines = CrlfLines(ReadFile(path));
    EXPECT_GT(lines, 0) << path;
    total += lines;
    const std::string extension = fs::path(path).extension().string();
    kinds[0] += extension == ".bas";
    kinds[1] += extension == ".cls";
    kinds[2] += extension == ".frm";
    if (extension == ".frm") {
      EXPECT_TRUE(fs::exists(fs::path(path).replace_extension(".frx"))) << path;
    }
  }
  EXPECT_NEAR(static_cast<double>(total), static_cast<double>(c.lines), c.lines * 0.04);
  EXPECT_GE(kinds[0], 1);
  if (c.modules >= 12) {
    EXPECT_GE(kinds[1], 1);
    EXPECT_GE(kinds[2], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GeneratorSize,
                         ::testing::Values(SizeCase{1, 400}, SizeCase{3, 1500}, SizeCase{12, 6000},
                                           SizeCase{40, 60000}));

std::string WorkingText(const std::string& folder) {
  std::string all;
  for (const auto& [name, bytes] : SnapshotTree(folder)) {
    const std::string extension = fs::path(name).extension().string();
    if (extension == ".bas" || extension == ".cls" || extension == ".frm") all += bytes;
  }
  return all;
}

TEST_F(Generator, WholeRunCleansItWithoutErrorBoxesAndFindsUnusedCodeOfEveryKind) {
  const std::string folder = temp / "Ledger";
  ASSERT_TRUE(Generate(folder, 24, 20000, 11));
  for (const std::string mode : {"--mark", "--remove"}) {
    SCOPED_TRACE(mode);
    const auto result = RunCli({"--json", "--all", mode, folder + "/Ledger.vbp"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto report = nlohmann::json::parse(result.out);
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
    EXPECT_TRUE(report["messages"].empty()) << report["messages"].dump();
    const auto& counts = report["counts"];
    for (const char* kind : {"dim", "private", "public"}) {
      const std::string unused = std::string("unused_") + kind;
      EXPECT_GT(counts[unused].get<int>(), 0) << kind;
      EXPECT_LT(counts[unused].get<int>(), counts[kind].get<int>()) << kind;
    }
    const std::string text = WorkingText(folder + "/Clean_Ledger");
    const bool marked = mode == "--mark";
    for (const char* mark : {"'~Unused~ |", "'~~Unused~~ |", "'~~~~~~~~~~ |"}) {
      EXPECT_EQ(text.find(std::string("\r\n") + mark) != std::string::npos, marked) << mark;
    }
  }
}

// The word index and the analyses' loops as written give the same working
// copy and the same report, byte for byte, in both modes and when the run
// repeats until stable (several runs over one set of working files).
TEST_F(Generator, TheWordIndexWritesWhatTheLiteralLoopsWrite) {
  for (const std::string mode : {"--mark", "--remove", "--until-stable"}) {
    SCOPED_TRACE(mode);
    const std::string indexed = temp / ("indexed" + mode + "/Ledger");
    const std::string literal = temp / ("literal" + mode + "/Ledger");
    ASSERT_TRUE(Generate(indexed, 16, 12000, 21));
    ASSERT_TRUE(Generate(literal, 16, 12000, 21));
    const auto fast = RunCli({"--quiet", "--list", mode, indexed + "/Ledger.vbp"});
    const auto plain =
        RunCli({"--quiet", "--list", "--literal-counting", mode, literal + "/Ledger.vbp"});
    ASSERT_EQ(fast.exitCode, 0) << fast.err;
    // Each names its own working copy, in a folder of its own.
    const auto withoutPlace = [](std::string out) {
      return out.substr(0, out.rfind("Working copy: "));
    };
    EXPECT_EQ(withoutPlace(fast.out), withoutPlace(plain.out));
    EXPECT_EQ(fast.err, plain.err);
    EXPECT_NE(fast.out.find(": unused Public "), std::string::npos) << fast.out;
    EXPECT_TRUE(SnapshotTree(indexed + "/Clean_Ledger") == SnapshotTree(literal + "/Clean_Ledger"));
  }
}

// The JSON report and the SARIF log are written as they are made, a finding
// at a time, yet each is still exactly one dump() of itself (the JSON
// compact, the SARIF log indented by two): the pieces join as the whole
// document would have been written, findings, rounds and diff alike.
TEST_F(Generator, TheReportsWrittenAsTheyAreMadeAreOneDumpOfThemselves) {
  const std::string folder = temp / "Ledger";
  ASSERT_TRUE(Generate(folder, 40, 40000, 13));
  const std::string project = folder + "/Ledger.vbp";
  const std::string log = temp / "run.sarif";
  const auto reported = RunCli({"--quiet", "--all", "--json", "--sarif", log, project});
  ASSERT_EQ(reported.exitCode, 0) << reported.err;
  const auto report = nlohmann::ordered_json::parse(reported.out);
  EXPECT_GT(report["findings"].size(), 500u);
  EXPECT_EQ(report.dump() + "\n", reported.out);
  const std::string sarif = ReadFile(log);
  const auto parsed = nlohmann::ordered_json::parse(sarif);
  EXPECT_EQ(parsed["runs"][0]["results"].size(), report["findings"].size());
  EXPECT_EQ(parsed.dump(2) + "\n", sarif);

  // With the diff and the rounds, which follow the findings.
  const auto reviewed =
      RunCli({"--quiet", "--all", "--json", "--diff", "--until-stable", "--sarif", log, project});
  ASSERT_EQ(reviewed.exitCode, 0) << reviewed.err;
  const auto review = nlohmann::ordered_json::parse(reviewed.out);
  EXPECT_FALSE(review["rounds"].empty());
  EXPECT_FALSE(review["diff"].get<std::string>().empty());
  EXPECT_EQ(review.dump() + "\n", reviewed.out);
  EXPECT_EQ(nlohmann::ordered_json::parse(ReadFile(log)).dump(2) + "\n", ReadFile(log));
}

}  // namespace
}  // namespace tallowmere
