// How the command line's options set the option boxes: each as a click, in
// a fixed order, so the interlocks between the boxes hold.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "core/form/frm_tallowmere.h"

namespace tallowmere {
namespace {

using Values = std::array<int, kCheckCount>;

struct OptionsCase {
  const char* name;
  std::vector<std::string> args;
  Values expected;
  int selected;  // the selected row afterwards, -1 for none
};

void PrintTo(const OptionsCase& optionsCase, std::ostream* out) { *out << optionsCase.name; }

// The model as opening a three-module project leaves it, from the
// first-start defaults.
void OpenedModel(FrmTallowmere& w) {
  w.ApplyFirstStartDefaults();
  for (const char* row : {"A.bas", "B.cls", "C.frm"}) w.EditModules().AddItem(row);
  w.ChecksEnabled(true);
}

bool Apply(FrmTallowmere& w, std::vector<std::string> args, std::string& said) {
  CLI::App app;
  CliOptions options;
  AddOptions(app, options);
  args.push_back("P.vbp");
  std::vector<const char*> argv{"tallowmere-cli"};
  for (const auto& arg : args) argv.push_back(arg.c_str());
  app.parse(static_cast<int>(argv.size()), argv.data());
  std::FILE* err = std::tmpfile();
  const bool applied = ApplyOptions(w, options, err);
  std::rewind(err);
  char buffer[256] = {};
  said = std::fgets(buffer, sizeof buffer, err) != nullptr ? buffer : "";
  std::fclose(err);
  return applied;
}

Values BoxValues(const FrmTallowmere& w) {
  Values values{};
  for (int i = 0; i < kCheckCount; ++i) values[static_cast<std::size_t>(i)] = w.Check(i);
  return values;
}

class CliOptionsOrder : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(CliOptionsOrder, SetTheseBoxes) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  OpenedModel(w);
  std::string said;
  ASSERT_TRUE(Apply(w, GetParam().args, said));
  EXPECT_EQ(said, "");
  EXPECT_EQ(BoxValues(w), GetParam().expected);
  EXPECT_EQ(w.ListModules().Selected(), GetParam().selected);
  EXPECT_TRUE(w.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, CliOptionsOrder,
    ::testing::Values(
        OptionsCase{"Defaults", {}, {1, 0, 1, 1, 1, 0, 1, 1, 0, 1}, -1},
        OptionsCase{"All", {"--all"}, {1, 0, 1, 1, 1, 0, 1, 1, 0, 1}, -1},
        OptionsCase{"Module", {"--module", "B.cls"}, {0, 1, 1, 1, 1, 0, 1, 1, 0, 1}, 1},
        // --module comes after --all, so it wins.
        OptionsCase{
            "AllThenModule", {"--module", "C.frm", "--all"}, {0, 1, 1, 1, 1, 0, 1, 1, 0, 1}, 2},
        OptionsCase{"NoAnalyses",
                    {"--no-dim", "--no-private", "--no-public"},
                    {1, 0, 0, 0, 0, 0, 1, 1, 0, 1},
                    -1},
        OptionsCase{"Remove", {"--remove"}, {1, 0, 1, 1, 1, 1, 0, 1, 0, 1}, -1},
        OptionsCase{"StripComments", {"--strip-comments"}, {1, 0, 1, 1, 1, 1, 0, 1, 1, 1}, -1},
        OptionsCase{"NoFormatNoHandlers",
                    {"--no-format", "--no-error-handlers"},
                    {1, 0, 1, 1, 1, 0, 1, 0, 0, 0},
                    -1},
        OptionsCase{"LastOfAPairWins", {"--no-dim", "--dim"}, {1, 0, 1, 1, 1, 0, 1, 1, 0, 1}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliOptionsModule, SelectingTheRowRunsItsClickHandling) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  OpenedModel(w);
  std::string said;
  ASSERT_TRUE(Apply(w, {"--module", "C.frm"}, said));
  EXPECT_EQ(w.state.ModuleIndex, 2);
}

TEST(CliOptionsModule, NoSuchRowIsRefused) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  OpenedModel(w);
  std::string said;
  EXPECT_FALSE(Apply(w, {"--module", "D.cls"}, said));
  // The rows to choose from follow on lines of their own.
  EXPECT_EQ(said, "tallowmere-cli: the project has no module D.cls; its modules are:\n");
  EXPECT_EQ(w.ListModules().Selected(), -1);
}

// A "Form=" line with nothing after it gives an empty row, which --module ""
// names.
TEST(CliOptionsModule, EmptyNameSelectsTheEmptyRow) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  OpenedModel(w);
  w.EditModules().AddItem("");
  std::string said;
  ASSERT_TRUE(Apply(w, {"--module", ""}, said));
  EXPECT_EQ(w.ListModules().Selected(), 0);
  EXPECT_EQ(w.Check(kSelectedModule), 1);
}

}  // namespace
}  // namespace tallowmere
