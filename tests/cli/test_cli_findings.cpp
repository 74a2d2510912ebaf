// What a run found, on the built program: the findings in the JSON report and
// as --list lines, and cleaning --until-stable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Lines;
using testing::ReadFile;
using testing::RunCli;
using Json = nlohmann::ordered_json;
using Rows = std::vector<std::string>;

constexpr std::string_view kDimMark = "'~Unused~ |";
constexpr std::string_view kUnusedMark = "'~~Unused~~ |";
constexpr std::string_view kBlockMark = "'~~~~~~~~~~ |";

class CliFindings : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples", temp / "examples");
    testing::CopySourceTree(std::string(TALLOWMERE_FIXTURES_DIR) + "/fixpoint/Orders", temp / "Orders");
    testing::CopySourceTree(std::string(TALLOWMERE_FIXTURES_DIR) + "/analysis/Payroll", temp / "Payroll");
  }
  std::string Billing() const { return temp / "examples/Billing/Billing.vbp"; }
  std::string Orders() const { return temp / "Orders/Orders.vbp"; }
  std::string Working(const std::string& project, const std::string& module) const {
    return ReadFile(temp /
                    (project + "/Clean_" + project.substr(project.rfind('/') + 1) + "/" + module));
  }

  testing::TempFolder temp;
};

// A row as the marks left it: which mark makes it a marked declaration (none
// for a row that is no such declaration), and the row behind the marks.
std::pair<std::string_view, std::string> Marked(std::string row) {
  row.erase(0, std::min(row.find_first_not_of(" \t"), row.size()));  // the formatter's indent
  // A declaration inside a block marked later carries the block mark first.
  while (row.starts_with(kBlockMark)) row.erase(0, kBlockMark.size());
  for (std::string_view mark : {kDimMark, kUnusedMark}) {
    if (row.starts_with(mark)) return {mark, row.substr(mark.size())};
  }
  return {{}, row};
}

bool HasWord(const std::string& row, const std::string& name) {
  return std::regex_search(row, std::regex("(^|[^A-Za-z0-9_])" + name + "([^A-Za-z0-9_]|$)"));
}

class FindingsAndMarks : public CliFindings, public ::testing::WithParamInterface<const char*> {};

// In mark mode every marked declaration of the working copy is one finding
// "unused" at its working line, and every finding is one such row, one row
// made Private or the heading of a procedure left without a handler; the
// formatter and the error handlers, which move rows, run too. The example,
// and the Payroll project with its form, user control, Static procedures and
// a dead caller.
TEST_P(FindingsAndMarks, OneToOneInTheWorkingCopy) {
  const std::string project = GetParam();
  const std::string vbp = temp / (project + "/" + project.substr(project.rfind('/') + 1) + ".vbp");
  const auto result = RunCli({"--json", vbp});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const Json report = Json::parse(result.out);
  ASSERT_FALSE(report["findings"].empty());

  std::set<std::tuple<std::string, int>> marked, found;
  for (const auto& module : report["modules"]) {
    const Rows rows = Lines(Working(project, module.get<std::string>()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!Marked(rows[i]).first.empty()) marked.emplace(module, static_cast<int>(i + 1));
    }
  }
  for (const auto& finding : report["findings"]) {
    Rows keys;
    for (const auto& item : finding.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (Rows{"module", "path", "line", "column", "working_line", "name", "kind",
                          "verdict", "removed"}));
    EXPECT_FALSE(finding["removed"].get<bool>());
    const std::string module = finding["module"];
    const std::string name = finding["name"];
    ASSERT_TRUE(finding["working_line"].is_number()) << finding.dump();
    const int line = finding["working_line"];
    const Rows rows = Lines(Working(project, module));
    ASSERT_GE(line, 1) << finding.dump();
    ASSERT_LE(line, static_cast<int>(rows.size())) << finding.dump();
    const auto [mark, row] = Marked(rows[static_cast<std::size_t>(line - 1)]);
    EXPECT_TRUE(HasWord(row, name)) << finding.dump() << "\n" << row;
    if (finding["verdict"] == "unused") {
      EXPECT_EQ(mark, finding["kind"] == "Dim" ? kDimMark : kUnusedMark) << finding.dump();
      EXPECT_TRUE(found.emplace(module, line).second) << "twice: " << finding.dump();
    } else if (finding["verdict"] == "no handler") {
      // The procedure's heading, left as it was, and no handler in its body.
      EXPECT_TRUE(mark.empty()) << finding.dump();
      EXPECT_TRUE(HasWord(row, finding["kind"].get<std::string>())) << row;
      for (auto at = static_cast<std::size_t>(line); at < rows.size(); ++at) {
        std::string lower = rows[at];
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(lower.find("on error"), std::string::npos) << finding.dump();
        if (Marked(rows[at]).second.starts_with("End ")) break;
      }
    } else {
      EXPECT_EQ(finding["verdict"], "made private");
      EXPECT_TRUE(mark.empty()) << finding.dump();
      // A local Static has no scope word to change: its row stays as it was.
      const bool localStatic =
          finding["kind"] == "Static" && row.find("Public ") == std::string::npos;
      EXPECT_TRUE(row.find("Private ") != std::string::npos || localStatic) << row;
    }
  }
  EXPECT_EQ(found, marked);
}

INSTANTIATE_TEST_SUITE_P(Projects, FindingsAndMarks,
                         ::testing::Values("examples/Billing", "Payroll"), [](const auto& info) {
                           const std::string name = info.param;
                           return name.substr(name.rfind('/') + 1);
                         });

TEST_F(CliFindings, RemovedFindingsSayRemoved) {
  const auto result = RunCli({"--json", "--remove", Billing()});
  const Json report = Json::parse(result.out);
  ASSERT_FALSE(report["findings"].empty());
  for (const auto& finding : report["findings"]) {
    EXPECT_EQ(finding["removed"].get<bool>(), finding["verdict"] == "unused") << finding.dump();
    EXPECT_EQ(finding["working_line"].is_null(), finding["removed"].get<bool>()) << finding.dump();
  }
}

// One line per finding after the six counts, in the JSON report's order,
// then the summary's two lines, and the same lines from another run on
// another copy.
TEST_F(CliFindings, ListLinesAreStable) {
  const auto listed = RunCli({"--list", Billing()});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  const Rows lines = Lines(listed.out);
  const Json report = Json::parse(RunCli({"--json", Billing()}).out);
  // The six counts and the procedures left without a handler.
  const std::size_t first = 7;
  ASSERT_EQ(lines.size(), first + report["findings"].size() + 2);
  for (std::size_t i = 0; i < report["findings"].size(); ++i) {
    const Json& f = report["findings"][i];
    EXPECT_EQ(lines[first + i],
              f["path"].get<std::string>() + ":" + std::to_string(f["line"].get<int>()) + ":" +
                  std::to_string(f["column"].get<int>()) + ": " + f["verdict"].get<std::string>() +
                  " " + f["kind"].get<std::string>() + " " + f["name"].get<std::string>());
  }
  // The module list's order, then the user's lines.
  std::vector<std::pair<int, int>> order;
  for (const Json& f : report["findings"]) {
    const Json& modules = report["modules"];
    const auto row = std::find(modules.begin(), modules.end(), f["module"]) - modules.begin();
    order.emplace_back(static_cast<int>(row), f["line"].get<int>());
  }
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(lines[first], "CInvoiceLine.cls:20:9: unused Private mDiscount");
  // The heading of the Property Let that raises errors for its callers.
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "CInvoiceLine.cls:34:21: no handler Property Quantity"),
      lines.end());
  // The second name of a declaration of two: its own column.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "modBilling.bas:7:32: unused Public gCompanyVat"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "../Shared/Tools.bas:14:17: made private Public IsBlank"),
            lines.end());

  testing::TempFolder other;
  testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples", other.Path());
  // All but the working copy's place, which is the other copy's.
  Rows again = Lines(RunCli({"--list", other / "Billing/Billing.vbp"}).out);
  again.pop_back();
  EXPECT_EQ(again, Rows(lines.begin(), lines.end() - 1));
  // --json holds the findings already: --list adds nothing to it.
  EXPECT_EQ(Json::parse(RunCli({"--json", "--list", Billing()}).out), report);
}

// Only the error handlers' stage is left to tell of a procedure.
TEST_F(CliFindings, NoAnalysisNoFindings) {
  const auto result =
      RunCli({"--json", "--list", "--no-dim", "--no-private", "--no-public", Billing()});
  const Json findings = Json::parse(result.out)["findings"];
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0]["verdict"], "no handler");
  EXPECT_EQ(
      Lines(RunCli({"--list", "--no-dim", "--no-private", "--no-public", Billing()}).out).size(),
      10u);
  const auto none = RunCli({"--json", "--no-dim", "--no-private", "--no-public",
                            "--no-error-handlers", Billing()});
  EXPECT_EQ(Json::parse(none.out)["findings"], Json::array());
}

// --- until stable -----------------------------------------------------------------

// Orders: ArchiveOrders has no caller, and WriteArchive no caller but it.
TEST_F(CliFindings, UntilStableRemovesADeadCallerAndThenItsCallee) {
  const auto result = RunCli({"--quiet", "--remove", "--until-stable", "--list", Orders()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Lines(result.out),
            (Rows{"Dim Declarations: 5", "Unused Dim Declarations: 0", "Private Declarations: 6",
                  "Unused Private Declarations: 2", "Public Declarations: 6",
                  "Unused Public Declarations: 0",
                  "Round 1: Dim 5 (0 unused), Private 6 (1 unused), Public 6 (0 unused)",
                  "Round 2: Dim 4 (0 unused), Private 5 (1 unused), Public 6 (0 unused)",
                  "Round 3: Dim 3 (0 unused), Private 4 (0 unused), Public 6 (0 unused)",
                  // Lines of the user's file, though the second round found
                  // WriteArchive at line 25 of a copy without ArchiveOrders.
                  "modOrders.bas:23:13: unused Private ArchiveOrders",
                  "modOrders.bas:32:13: unused Private WriteArchive",
                  "Public Declarations Made Private: 0",
                  "Working copy: " + (temp / "Orders/Clean_Orders")}));
  const std::string module = Working("Orders", "modOrders.bas");
  EXPECT_EQ(module.find("Sub ArchiveOrders"), std::string::npos) << module;
  EXPECT_EQ(module.find("WriteArchive"), std::string::npos) << module;
  EXPECT_NE(module.find("On Error GoTo AddOrder_Error"), std::string::npos) << module;
}

TEST_F(CliFindings, UntilStableInJsonHasARoundsArray) {
  const auto result = RunCli({"--json", "--until-stable", "--no-public", Orders()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const Json report = Json::parse(result.out);
  EXPECT_EQ(report["rounds"], Json::parse(R"([
      {"dim": 5, "unused_dim": 0, "private": 6, "unused_private": 1, "public": null, "unused_public": null},
      {"dim": 4, "unused_dim": 0, "private": 5, "unused_private": 1, "public": null, "unused_public": null},
      {"dim": 3, "unused_dim": 0, "private": 4, "unused_private": 0, "public": null, "unused_public": null}
    ])"));
  EXPECT_EQ(report["counts"], Json::parse(R"({"dim": 5, "unused_dim": 0, "private": 6,
      "unused_private": 2, "public": null, "unused_public": null})"));
  ASSERT_EQ(report["findings"].size(), 2u);
  // Marked, both headings carry one mark each.
  const std::string module = Working("Orders", "modOrders.bas");
  EXPECT_NE(module.find("\r\n'~~Unused~~ |Private Sub ArchiveOrders()\r\n"), std::string::npos);
  EXPECT_NE(module.find("\r\n'~~Unused~~ |Private Sub WriteArchive("), std::string::npos);
  // Without --until-stable there is no "rounds" key.
  EXPECT_FALSE(Json::parse(RunCli({"--json", Orders()}).out).contains("rounds"));
}

}  // namespace
}  // namespace tallowmere
