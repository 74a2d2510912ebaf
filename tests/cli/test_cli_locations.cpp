// Every finding is where it says: in the user's own file, the line and
// column at which its name stands, and in the working copy, the line that
// holds its mark (or the Private it was given); a removed row has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Args = std::vector<std::string>;

const std::string kGenerator = std::string(TALLOWMERE_BINARY_DIR) + "/bench/tallowmere-genproject";

// The 1-based line of a CR LF text, or nothing past its end.
std::optional<std::string> LineOf(const std::string& text, int line) {
  std::size_t start = 0;
  for (int n = 1; n < line; ++n) {
    start = text.find('\n', start);
    if (start == std::string::npos) return std::nullopt;
    ++start;
  }
  if (start >= text.size()) return std::nullopt;
  std::size_t end = text.find('\n', start);
  if (end == std::string::npos) end = text.size();
  if (end > start && text[end - 1] == '\r') --end;
  return text.substr(start, end - start);
}

// Checks every finding of the report against the files; how many it checked.
int CheckFindings(const Json& report, const std::string& projectFolder) {
  // A row made Private in one round of --until-stable may be removed as
  // unused Private in a later one.
  std::set<std::tuple<std::string, int, std::string>> removedLater;
  for (const Json& f : report["findings"]) {
    if (f["removed"]) removedLater.emplace(f["module"], f["line"], f["name"]);
  }
  int checked = 0;
  for (const Json& f : report["findings"]) {
    SCOPED_TRACE(f.dump());
    const std::string name = f["name"];
    const auto original =
        LineOf(testing::ReadFile(projectFolder + "/" + f["path"].get<std::string>()), f["line"]);
    EXPECT_TRUE(original.has_value());
    const int column = f["column"];
    EXPECT_GE(column, 1);
    if (original && column >= 1) {
      EXPECT_EQ(original->substr(static_cast<std::size_t>(column - 1), name.size()), name)
          << *original;
    }
    const bool removed = f["removed"];
    if (removed) {
      EXPECT_TRUE(f["working_line"].is_null());
    }
    if (f["working_line"].is_null()) {
      EXPECT_TRUE(removed || removedLater.contains({f["module"], f["line"], f["name"]}));
    }
    if (!removed && f["working_line"].is_number()) {
      const auto working =
          LineOf(testing::ReadFile(report["working_folder"].get<std::string>() + "/" +
                                   f["module"].get<std::string>()),
                 f["working_line"]);
      EXPECT_TRUE(working.has_value());
      const std::string row = working.value_or("");
      EXPECT_NE(row.find(name), std::string::npos) << row;
      if (f["verdict"] == "unused") {
        EXPECT_NE(row.find("'~"), std::string::npos) << row;
      } else if (f["verdict"] == "no handler") {
        // A procedure's heading, as it was.
        EXPECT_NE(row.find(f["kind"].get<std::string>() + " "), std::string::npos) << row;
        EXPECT_EQ(row.find("'~"), std::string::npos) << row;
      } else {
        // A local Static has no scope word to change: its row stays as it was.
        const bool localStatic = f["kind"] == "Static" && row.find("Public ") == std::string::npos;
        EXPECT_TRUE(row.find("Private ") != std::string::npos || localStatic) << row;
      }
    }
    ++checked;
  }
  return checked;
}

struct OptionSet {
  const char* name;
  Args args;
};

void PrintTo(const OptionSet& set, std::ostream* out) { *out << set.name; }

class FindingLocations : public ::testing::TestWithParam<OptionSet> {
 protected:
  // Runs the options on the project, checks its findings, and says how many.
  int RunAndCheck(const std::string& project) {
    Args args = GetParam().args;
    args.insert(args.end(), {"--json", project});
    const auto result = testing::RunCli(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const Json report = Json::parse(result.out);
    EXPECT_EQ(report["errors"], Json::array());
    return CheckFindings(report, fs::path(project).parent_path().string());
  }

  testing::TempFolder temp;
};

TEST_P(FindingLocations, InTheExample) {
  testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples", temp.Path());
  EXPECT_GT(RunAndCheck(temp / "Billing/Billing.vbp"), 0);
}

TEST_P(FindingLocations, InAGeneratedProject) {
  if (!fs::exists(kGenerator)) GTEST_SKIP() << "built without the benchmarks";
  const std::string command =
      "'" + kGenerator + "' --modules 6 --lines 2400 --seed 17 '" + (temp / "Ledger") + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_GT(RunAndCheck(temp / "Ledger/Ledger.vbp"), 0);
}

// A declaration continued over several lines is found on the line that
// holds the name, though the stages see it as one line, split in two.
TEST(FindingLocation, AContinuedDeclarationIsFoundOnTheLineOfTheName) {
  testing::TempFolder temp;
  testing::WriteFile(temp / "P/P.vbp", testing::Crlf("Type=Exe\nModule=M; Code\\M.bas\n"));
  testing::WriteFile(temp / "P/P.vbw", testing::Crlf("P = 0, 0, 0, 0, C\n"));
  testing::WriteFile(temp / "P/Code/M.bas",
                     testing::Crlf("Attribute VB_Name = \"M\"\n"
                                   "Option Explicit\n"
                                   "\n"
                                   "Public Sub Main()\n"
                                   "    Dim used As Long, _\n"
                                   "        spare As Long\n"
                                   "    used = 1\n"
                                   "    Debug.Print used\n"
                                   "End Sub\n"));
  const auto result = testing::RunCli({"--quiet", "--list", temp / "P/P.vbp"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const auto lines = testing::Lines(result.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Code/M.bas:6:9: unused Dim spare"), lines.end())
      << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Options, FindingLocations,
    ::testing::Values(
        OptionSet{"Defaults", {}},
        OptionSet{"MarkOnly", {"--no-format", "--no-error-handlers"}},
        OptionSet{"Remove", {"--remove"}},
        OptionSet{"RemoveWithoutTransforms", {"--remove", "--no-format", "--no-error-handlers"}},
        OptionSet{"StripComments", {"--strip-comments"}},
        OptionSet{"UntilStable", {"--until-stable"}},
        OptionSet{"RemoveUntilStable", {"--remove", "--until-stable"}},
        OptionSet{"PublicOnly", {"--no-dim", "--no-private"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallowmere
