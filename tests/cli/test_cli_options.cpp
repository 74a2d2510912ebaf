// How the command line's flags become a run's options: the whole project
// unless --module names a row, and the removal the window's interlocks would
// have set with them.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cli/cli_options.h"

namespace tallowmere {
namespace {

const std::vector<std::string> kRows = {"A.bas", "B.cls", "C.frm"};

// The options the flags give over rows, and what was said on stderr.
std::optional<RunOptions> Options(std::vector<std::string> args, std::string& said,
                                  const std::vector<std::string>& rows = kRows) {
  CLI::App app;
  CliOptions options;
  AddOptions(app, options);
  args.push_back("P.vbp");
  std::vector<const char*> argv{"tallowmere-cli"};
  for (const auto& arg : args) argv.push_back(arg.c_str());
  app.parse(static_cast<int>(argv.size()), argv.data());
  std::FILE* err = std::tmpfile();
  std::optional<RunOptions> run = RunOptionsFrom(options, rows, err);
  std::rewind(err);
  char buffer[256] = {};
  said = std::fgets(buffer, sizeof buffer, err) != nullptr ? buffer : "";
  std::fclose(err);
  return run;
}

// What a run does, as one comparable value: the scope with its row, the
// three analyses, remove, strip comments, format, error handlers.
using Work = std::tuple<RunScope, int, bool, bool, bool, bool, bool, bool, bool>;

Work WorkOf(const RunOptions& o) {
  return {o.scope,  o.module,        o.dim,    o.privates,     o.publics,
          o.remove, o.stripComments, o.format, o.errorHandlers};
}

constexpr RunScope kAll = RunScope::kEntireProject;
constexpr RunScope kOne = RunScope::kSelectedModule;

struct OptionsCase {
  const char* name;
  std::vector<std::string> args;
  Work expected;
};

void PrintTo(const OptionsCase& optionsCase, std::ostream* out) { *out << optionsCase.name; }

class CliRunOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(CliRunOptions, AreTheseOptions) {
  std::string said;
  const std::optional<RunOptions> options = Options(GetParam().args, said);
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(said, "");
  EXPECT_EQ(WorkOf(*options), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CliRunOptions,
    ::testing::Values(
        OptionsCase{"Defaults", {}, {kAll, 0, true, true, true, false, false, true, true}},
        OptionsCase{"All", {"--all"}, {kAll, 0, true, true, true, false, false, true, true}},
        OptionsCase{"Module", {"--module", "B.cls"}, {kOne, 1, true, true, true, false, false, true, true}},
        // --module wins over --all, whatever their order.
        OptionsCase{"AllThenModule",
                    {"--module", "C.frm", "--all"},
                    {kOne, 2, true, true, true, false, false, true, true}},
        OptionsCase{"ModuleInAnyCase",
                    {"--module", "c.FRM"},
                    {kOne, 2, true, true, true, false, false, true, true}},
        OptionsCase{"NoAnalyses",
                    {"--no-dim", "--no-private", "--no-public"},
                    {kAll, 0, false, false, false, false, false, true, true}},
        OptionsCase{"Remove", {"--remove"}, {kAll, 0, true, true, true, true, false, true, true}},
        OptionsCase{"Mark", {"--mark"}, {kAll, 0, true, true, true, false, false, true, true}},
        // A mark is a comment: stripping comments removes unused code too.
        OptionsCase{"StripComments",
                    {"--strip-comments"},
                    {kAll, 0, true, true, true, true, true, true, true}},
        OptionsCase{"NoFormatNoHandlers",
                    {"--no-format", "--no-error-handlers"},
                    {kAll, 0, true, true, true, false, false, false, false}},
        OptionsCase{"LastOfAPairWins",
                    {"--no-dim", "--dim"},
                    {kAll, 0, true, true, true, false, false, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliRunOptionsModule, NoSuchRowIsRefused) {
  std::string said;
  EXPECT_FALSE(Options({"--module", "D.cls"}, said).has_value());
  // The rows to choose from follow on lines of their own.
  EXPECT_EQ(said, "tallowmere-cli: the project has no module D.cls; its modules are:\n");
}

// A "Form=" line with nothing after it gives an empty row, which --module ""
// names.
TEST(CliRunOptionsModule, EmptyNameChoosesTheEmptyRow) {
  std::string said;
  const auto options = Options({"--module", ""}, said, {"", "A.bas", "B.cls"});
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->scope, RunScope::kSelectedModule);
  EXPECT_EQ(options->module, 0);
}

TEST(CliRunOptionsLayout, TheLayoutIsTheOneNamed) {
  std::string said;
  const auto classic = Options({}, said);
  const auto structured = Options({"--layout", "structured"}, said);
  ASSERT_TRUE(classic && structured);
  EXPECT_EQ(classic->layout, CodeLayout::kClassic);
  EXPECT_EQ(structured->layout, CodeLayout::kStructured);
}

TEST(CliRunOptionsJudging, TheJudgingFlagsReachTheOptions) {
  std::string said;
  const auto plain = Options({}, said);
  const auto all =
      Options({"--literal-counting", "--ignore-self-uses", "--ignore-missing"}, said);
  ASSERT_TRUE(plain && all);
  EXPECT_FALSE(plain->literalCounting || plain->ignoreSelfUses || plain->ignoreMissing);
  EXPECT_TRUE(all->literalCounting && all->ignoreSelfUses && all->ignoreMissing);
}

}  // namespace
}  // namespace tallowmere
