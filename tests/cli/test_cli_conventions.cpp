// What users of command-line tools expect around the program itself: a
// version, shell completion and a manual page, all installed by
// `cmake --install`.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::RunCli;
using testing::RunProgram;
using testing::WriteFile;

// The version line carries a git description only when both hold: the sources have a .git entry
// and the shell can find a git command; without either, the plain form is expected.
bool BuiltFromACheckout() {
  return std::filesystem::exists(std::string(TALLOWMERE_SOURCE_DIR) + "/.git") &&
         RunProgram("/bin/sh", {"-c", "command -v git"}).exitCode == 0;
}

// "NAME 0.1.0\n", with " (git DESCRIPTION)" before the line end when the
// sources are a checkout.
void ExpectVersionLine(const std::string& shown, const std::string& name) {
  // Each dot is escaped so the version matches only literally: "0.1.0" becomes "0\.1\.0", which
  // rejects "0x1y0".
  const std::string version = std::regex_replace(TALLOWMERE_VERSION, std::regex("\\."), "\\.");
  const std::string git = BuiltFromACheckout() ? " \\(git [0-9A-Za-z._-]+\\)" : "";
  // regex_match must cover the whole output, so anything before the name or after the single line
  // end fails.
  EXPECT_TRUE(std::regex_match(shown, std::regex(name + " " + version + git + "\n"))) << shown;
}

TEST(CliConventions, BothProgramsTellTheirVersion) {
  const auto cli = RunCli({"--version"});
  EXPECT_EQ(cli.exitCode, 0);
  ExpectVersionLine(cli.out, "tallowmere-cli");
#ifdef TALLOWMERE_WINDOW_PROGRAM
  // The window program is checked only in builds that define its path, and must print the same
  // form of line under its own name.
  const auto window = RunProgram(TALLOWMERE_WINDOW_PROGRAM, {"--version"});
  EXPECT_EQ(window.exitCode, 0) << window.err;
  ExpectVersionLine(window.out, "Tallowmere");
#endif
}

// What bash offers for the last word of line.
std::set<std::string> Completions(const std::string& script, const std::string& line,
                                  const std::string& cwd) {
  // The line is split into COMP_WORDS, and a trailing space adds an empty word, so completion is
  // for a new word: "tallowmere-cli App/App.vbp --module " gives four words and COMP_CWORD 3.
  const std::string program =
      "source '" + script +
      "'\n"
      "read -ra COMP_WORDS <<<\"$1\"\n"
      "[[ \"$1\" == *' ' ]] && COMP_WORDS+=('')\n"
      "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
      "_tallowmere_cli\n"
      "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  // The line goes in as $1, after "bash" as $0, so it is never quoted into the script text.
  const auto result = RunProgram("/bin/bash", {"-c", program, "bash", line}, cwd);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // A set drops order and duplicates, and skipped empty lines make "no replies" an empty set.
  std::set<std::string> words;
  for (const auto& word : testing::Lines(result.out)) {
    if (!word.empty()) words.insert(word);
  }
  return words;
}

// Installs once per suite into a shared temporary prefix; each test asserts the install's exit
// code itself, since a suite setup cannot fail them.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new testing::TempFolder();
    // The install's output goes to stderr, so it lands in installed_.err, which is shown when a
    // test's assertion fails.
    installed_ = RunProgram("/bin/sh", {"-c", "cmake --install \"$1\" --prefix \"$2\" >&2", "sh",
                                        TALLOWMERE_BINARY_DIR, prefix_->Path()});
  }
  static void TearDownTestSuite() { delete prefix_; }
  static std::string Path(const std::string& relative) { return *prefix_ / relative; }

  static testing::TempFolder* prefix_;
  static testing::CliResult installed_;
};

testing::TempFolder* Installed::prefix_ = nullptr;
testing::CliResult Installed::installed_;

TEST_F(Installed, TheProgramRunsFromWhereItWasInstalled) {
  ASSERT_EQ(installed_.exitCode, 0) << installed_.err;
  const auto result = RunProgram(Path("bin/tallowmere-cli"), {"--version"});
  EXPECT_EQ(result.exitCode, 0);
  ExpectVersionLine(result.out, "tallowmere-cli");
}

TEST_F(Installed, CompletionOffersEveryOptionOfTheHelp) {
  ASSERT_EQ(installed_.exitCode, 0) << installed_.err;
  const std::string script = Path("share/bash-completion/completions/tallowmere-cli");
  std::set<std::string> helpOptions;
  const std::string help = RunCli({"--help"}).out;
  // Every long option in the help text, and completion must offer exactly this set.
  const std::regex option("--[a-z][a-z-]*");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it) {
    helpOptions.insert(it->str());
  }
  // Guards against a vacuous pass where an empty help and an empty completion would compare equal.
  ASSERT_TRUE(helpOptions.contains("--strip-comments"));
  EXPECT_EQ(Completions(script, "tallowmere-cli --", "/"), helpOptions);
}

TEST_F(Installed, CompletionOffersProjectFilesAndTheProjectsModules) {
  ASSERT_EQ(installed_.exitCode, 0) << installed_.err;
  const std::string script = Path("share/bash-completion/completions/tallowmere-cli");
  testing::TempFolder work;
  // The module entry points into another folder, yet its completion is the bare "Tools.bas"; the
  // form entry has no name before its file.
  WriteFile(work / "App/App.vbp",
            Crlf("Type=Exe\nForm=frmMain.frm\nModule=Tools; ..\\Shared\\Tools.bas\n"
                 "Class=CLine; CLine.cls\nName=\"App\"\n"));
  // An upper-case .VBP and a .vbg group file are offered as projects too, while frmMain.frm is
  // not.
  WriteFile(work / "App/Old.VBP", "");
  WriteFile(work / "App/Suite.vbg", "");
  WriteFile(work / "App/frmMain.frm", "");
  using Words = std::set<std::string>;
  EXPECT_EQ(Completions(script, "tallowmere-cli App/", work.Path()),
            (Words{"App/App.vbp", "App/Old.VBP", "App/Suite.vbg"}));
  EXPECT_EQ(Completions(script, "tallowmere-cli --context App/", work.Path()),
            (Words{"App/App.vbp", "App/Old.VBP", "App/Suite.vbg"}));
  EXPECT_EQ(Completions(script, "tallowmere-cli App/App.vbp --module ", work.Path()),
            (Words{"frmMain.frm", "Tools.bas", "CLine.cls"}));
  // A typed prefix narrows the modules to those it starts.
  EXPECT_EQ(Completions(script, "tallowmere-cli App/App.vbp --module T", work.Path()),
            (Words{"Tools.bas"}));
}

#ifdef TALLOWMERE_MAN_PAGE
TEST_F(Installed, TheManualPageIsTheHelp) {
  ASSERT_EQ(installed_.exitCode, 0) << installed_.err;
  const std::string page = testing::ReadFile(Path("share/man/man1/tallowmere-cli.1"));
  EXPECT_NE(page.find(".TH TALLOWMERE-CLI \"1\""), std::string::npos) << page.substr(0, 400);
  // Roff escapes hyphens, so the option appears as \-\-strip\-comments.
  EXPECT_NE(page.find("\\-\\-strip\\-comments"), std::string::npos);
}
#endif

}  // namespace
}  // namespace tallowmere
