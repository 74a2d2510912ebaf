// The review diff on the built program: after the counts, a unified diff per
// changed module, named by its path from the folder that holds the project
// and all its modules, that patch and git apply take there to give the
// cleaned copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_events.h"
#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Lines;
using testing::ReadFile;
using testing::RunCli;
using testing::WriteFile;
using Json = nlohmann::ordered_json;
using Rows = std::vector<std::string>;

const Rows kNoTransforms = {"--no-dim", "--no-private", "--no-public", "--no-format",
                            "--no-error-handlers"};

class CliDiff : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples", temp.Path());
  }
  std::string Billing() const { return temp / "Billing/Billing.vbp"; }
  std::string Cleaned(const std::string& module) const {
    return ReadFile(temp / ("Billing/Clean_Billing/" + module));
  }
  std::string UserFile(const std::string& module) const {
    return ReadFile(temp / (module == "Tools.bas" ? "Shared/" : "Billing/") + module);
  }
  // The "--- a/NAME" headers of a report, in order.
  static Rows Patched(const std::string& out) {
    Rows names;
    for (const auto& line : Lines(out)) {
      if (line.starts_with("--- a/")) names.push_back(line.substr(6));
    }
    return names;
  }

  testing::TempFolder temp;
};

// Runs tool in folder on the whole of stdout, counts included: patch and git
// apply pass over lines that are not part of a diff. The report lies outside
// folder, in a folder of its own that goes with it.
int Apply(const std::string& folder, const std::string& report,
          const std::string& tool = "patch -p1 -s --no-backup-if-mismatch") {
  testing::TempFolder reports;
  const std::string input = reports.Path() + "/report.diff";
  WriteFile(input, report);
  const std::string command = "cd '" + folder + "' && " + tool + " < '" + input + "'";
  return std::system(command.c_str());
}

// What `git status --porcelain` lists in folder, untracked files one by one.
std::string GitStatus(const std::string& folder) {
  const std::string command = "cd '" + folder + "' && git status --porcelain --untracked-files=all";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

std::string LfOnly(std::string text) {
  std::erase(text, '\r');
  return text;
}

const Rows kBillingModules = {"CInvoiceLine.cls", "frmInvoice.frm", "modBilling.bas", "modTax.bas",
                              "Tools.bas"};
// From examples/, which holds Billing/ and the Shared/ folder beside it.
const Rows kBillingPaths = {"Billing/CInvoiceLine.cls", "Billing/frmInvoice.frm",
                            "Billing/modBilling.bas", "Billing/modTax.bas", "Shared/Tools.bas"};

TEST_F(CliDiff, PatchTurnsTheUserFilesIntoTheCleanedCopies) {
  const auto result = RunCli({"--diff", Billing()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The counts and the summary first, the diff last, so that nothing
  // follows its last hunk.
  const Rows lines = Lines(result.out);
  ASSERT_GT(lines.size(), 9u);
  EXPECT_TRUE(lines[5].starts_with("Unused Public Declarations: "));
  EXPECT_TRUE(lines[8].starts_with("Working copy: "));
  // The folder the paths start from, before the first hunk.
  EXPECT_EQ(lines[9],
            "# Paths from " + temp.Path() + "/ (apply there with patch -p1 or git apply)");
  EXPECT_EQ(lines[10], "--- a/Billing/CInvoiceLine.cls");
  EXPECT_EQ(lines[11], "+++ b/Billing/CInvoiceLine.cls");
  EXPECT_TRUE(lines[12].starts_with("@@ -"));
  EXPECT_EQ(Patched(result.out), kBillingPaths);

  // Taken in that folder by both tools, the module from the folder beside
  // the project's too.
  for (const char* tool : {"patch -p1 -s --no-backup-if-mismatch", "git apply"}) {
    SCOPED_TRACE(tool);
    testing::TempFolder review;
    testing::CopySourceTree(std::string(TALLOWMERE_SOURCE_DIR) + "/examples", review.Path());
    ASSERT_EQ(Apply(review.Path(), result.out, tool), 0) << result.out;
    for (std::size_t i = 0; i < kBillingModules.size(); ++i) {
      const std::string& module = kBillingModules[i];
      EXPECT_EQ(ReadFile(review / kBillingPaths[i]), Cleaned(module)) << module;
      EXPECT_NE(Cleaned(module).find("\r\n"), std::string::npos) << module;
    }
  }
}

// A project that lists modules two folders up, as real repositories do
// ("..\..\src\cAsyncSocket.cls"), and one in a folder beside its own: the
// paths start at the nearest folder that holds them all, and git apply, run
// there in the repository, takes every hunk (it refuses a path with "..").
TEST_F(CliDiff, ModulesTwoFoldersUpApplyInTheFolderThatHoldsThemAll) {
  WriteFile(temp / "repo/apps/demo/Demo.vbp",
            testing::Crlf("Type=Exe\nModule=modMain; modMain.bas\n"
                          "Class=cAsyncSocket; ..\\..\\src\\cAsyncSocket.cls\n"
                          "Module=modShared; ..\\common\\modShared.bas\nName=\"Demo\"\n"));
  const std::string unused = "Option Explicit\r\nPrivate m_lUnused As Long\r\n";
  WriteFile(temp / "repo/apps/demo/modMain.bas", "Attribute VB_Name = \"modMain\"\r\n" + unused);
  WriteFile(temp / "repo/src/cAsyncSocket.cls",
            "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"cAsyncSocket\"\r\n" + unused);
  WriteFile(temp / "repo/apps/common/modShared.bas",
            "Attribute VB_Name = \"modShared\"\r\n" + unused);
  ASSERT_EQ(std::system(("cd '" + temp / "repo" + "' && git init -q && git add -A && " +
                         "git -c user.name=t -c user.email=t@t commit -qm base")
                            .c_str()),
            0);
  const auto result = RunCli({"--quiet", "--diff", temp / "repo/apps/demo/Demo.vbp"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  Rows patched = Patched(result.out);
  std::sort(patched.begin(), patched.end());
  EXPECT_EQ(patched,
            (Rows{"apps/common/modShared.bas", "apps/demo/modMain.bas", "src/cAsyncSocket.cls"}));
  EXPECT_NE(result.out.find("# Paths from " + temp / "repo/ "), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("../"), std::string::npos) << result.out;
  // The working folder inside the repository keeps out of its status.
  EXPECT_EQ(GitStatus(temp / "repo"), "");
  EXPECT_EQ(Apply(temp / "repo", result.out, "git apply --check"), 0) << result.out;
  ASSERT_EQ(Apply(temp / "repo", result.out, "git apply"), 0) << result.out;
  EXPECT_EQ(ReadFile(temp / "repo/src/cAsyncSocket.cls"),
            ReadFile(temp / "repo/apps/demo/Clean_demo/cAsyncSocket.cls"));
}

// A project whose modules lie in folders below its own, as most do: from the
// project's folder, patch -p1 and git apply each turn the user's files into
// the cleaned copies, one of them stored with LF ends as a git checkout
// leaves it, which keeps its ends.
TEST_F(CliDiff, PatchAndGitApplyTakeItInTheProjectsFolder) {
  WriteFile(temp / "P/P.vbp", testing::Crlf("Type=Exe\nModule=modA; Code\\modA.bas\n"
                                            "Module=modB; Code\\More\\modB.bas\n"
                                            "Module=modTop; modTop.bas\nName=\"P\"\n"));
  WriteFile(temp / "P/P.vbw", testing::Crlf("modA = 0, 0, 0, 0, C\n"));
  const std::string body =
      "Option Explicit\n\nPrivate mUnused As Long\n\nPublic Sub Go()\n"
      "    Dim spare As String\n    MsgBox \"Go\"\nEnd Sub\n";
  WriteFile(temp / "P/Code/modA.bas", testing::Crlf("Attribute VB_Name = \"modA\"\n" + body));
  WriteFile(temp / "P/Code/More/modB.bas", "Attribute VB_Name = \"modB\"\n" + body);
  WriteFile(temp / "P/modTop.bas", testing::Crlf("Attribute VB_Name = \"modTop\"\n" + body));
  const auto result = RunCli({"--quiet", "--diff", temp / "P/P.vbp"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Patched(result.out), (Rows{"Code/modA.bas", "Code/More/modB.bas", "modTop.bas"}));
  for (const char* tool : {"patch -p1 -s --no-backup-if-mismatch", "git apply"}) {
    SCOPED_TRACE(tool);
    testing::TempFolder review;
    testing::CopyTree(temp / "P", review / "P");
    ASSERT_EQ(Apply(review / "P", result.out, tool), 0) << result.out;
    EXPECT_EQ(ReadFile(review / "P/Code/modA.bas"), ReadFile(temp / "P/Clean_P/modA.bas"));
    EXPECT_EQ(ReadFile(review / "P/modTop.bas"), ReadFile(temp / "P/Clean_P/modTop.bas"));
    EXPECT_EQ(ReadFile(review / "P/Code/More/modB.bas"),
              LfOnly(ReadFile(temp / "P/Clean_P/modB.bas")));
  }
}

// Two modules of one file name in folders of their own: the working copy
// holds the later one under a name of its own, and each diff still goes from
// its user's file to its own cleaned copy.
TEST_F(CliDiff, TwoModulesOfOneFileNameEachHaveTheirOwnDiff) {
  WriteFile(temp / "P/P.vbp", testing::Crlf("Type=Exe\nModule=UtilOne; one\\Util.bas\n"
                                            "Module=UtilTwo; two\\Util.bas\nName=\"P\"\n"));
  const std::string body = "Option Explicit\nPrivate mUnused As Long\n";
  WriteFile(temp / "P/one/Util.bas", testing::Crlf("Attribute VB_Name = \"UtilOne\"\n" + body));
  WriteFile(temp / "P/two/Util.bas", testing::Crlf("Attribute VB_Name = \"UtilTwo\"\n" + body));
  const auto result = RunCli({"--quiet", "--diff", temp / "P/P.vbp"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Patched(result.out), (Rows{"one/Util.bas", "two/Util.bas"}));
  testing::TempFolder review;
  testing::CopyTree(temp / "P", review / "P");
  ASSERT_EQ(Apply(review / "P", result.out), 0) << result.out;
  EXPECT_EQ(ReadFile(review / "P/one/Util.bas"), ReadFile(temp / "P/Clean_P/Util.bas"));
  EXPECT_EQ(ReadFile(review / "P/two/Util.bas"), ReadFile(temp / "P/Clean_P/Util_2.bas"));
}

// With nothing but the first cleaning, the class has nothing to clean: its
// cleaned copy equals the user's file and has no diff.
TEST_F(CliDiff, AnUnchangedModuleHasNoDiff) {
  Rows args = kNoTransforms;
  args.push_back("--diff");
  args.push_back(Billing());
  const auto result = RunCli(args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Cleaned("CInvoiceLine.cls"), UserFile("CInvoiceLine.cls"));
  EXPECT_EQ(Patched(result.out), (Rows{"Billing/frmInvoice.frm", "Billing/modBilling.bas",
                                       "Billing/modTax.bas", "Shared/Tools.bas"}));
}

// Nothing changed: no diff at all, not even the line naming its folder, and
// standard error says so, unless told to be quiet.
TEST_F(CliDiff, ADiffOfNoChangeIsEmptyAndSaysSo) {
  WriteFile(temp / "P/P.vbp", testing::Crlf("Type=Exe\nModule=modA; modA.bas\nName=\"P\"\n"));
  WriteFile(temp / "P/P.vbw", testing::Crlf("modA = 0, 0, 0, 0, C\n"));
  WriteFile(temp / "P/modA.bas", testing::Crlf("Attribute VB_Name = \"modA\"\nOption Explicit\n"));
  Rows args = kNoTransforms;
  args.insert(args.end(), {"--diff", temp / "P/P.vbp"});
  const auto result = RunCli(args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Lines(result.out).size(), 8u) << result.out;
  EXPECT_EQ(result.err, "tallowmere-cli: the diff is empty: the cleaning changed no module\n");
  args.insert(args.begin(), "--quiet");
  EXPECT_EQ(RunCli(args).err, "");
  args.insert(args.begin(), "--json");
  EXPECT_EQ(Json::parse(RunCli(args).out)["diff"], "");
}

TEST_F(CliDiff, WithoutTheOptionNoDiff) { EXPECT_EQ(Lines(RunCli({Billing()}).out).size(), 9u); }

// Files as they come: LF-only lines, Windows-1252 bytes and a last line
// without its line end all go through patch; the copies have CR LF, which
// the diff neither shows as a change nor writes into the user's file.
TEST_F(CliDiff, LfOnlyModuleWithoutAFinalLineEnd) {
  WriteFile(temp / "P/P.vbp", testing::Crlf("Type=Exe\nModule=modLf; modLf.bas\nName=\"P\"\n"));
  WriteFile(temp / "P/P.vbw", testing::Crlf("modLf = 0, 0, 0, 0, C\n"));
  const std::string user =
      "Attribute VB_Name = \"modLf\"\nOption Explicit\n\nPrivate mUnused As Long\n\n"
      "Public Sub Greet()\n    Dim unusedText As String\n    MsgBox \"Caf\xe9 ouvert\"\nEnd Sub";
  WriteFile(temp / "P/modLf.bas", user);
  const auto result = RunCli({"--diff", temp / "P/P.vbp"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string diff = result.out.substr(result.out.find("--- a/modLf.bas"));
  EXPECT_EQ(diff.find('\r'), std::string::npos) << diff;
  // Only real changes: the unchanged lines are context, not a pair of - and +.
  EXPECT_EQ(diff.find("-Option Explicit"), std::string::npos) << diff;
  EXPECT_NE(diff.find("\n-Private mUnused As Long\n"), std::string::npos) << diff;
  testing::TempFolder review;
  WriteFile(review / "modLf.bas", user);
  ASSERT_EQ(Apply(review.Path(), result.out), 0) << result.out;
  // The cleaned text in the user's line ends.
  EXPECT_NE(diff.find("\n\\ No newline at end of file\n"), std::string::npos) << diff;
  EXPECT_EQ(ReadFile(review / "modLf.bas"), LfOnly(ReadFile(temp / "P/Clean_P/modLf.bas")));
}

// In the JSON report the diff is one string, as the text report prints it
// but for the Windows-1252 bytes, which JSON shows as their characters.
TEST_F(CliDiff, JsonHasTheDiffAsAString) {
  const auto text = RunCli({"--diff", Billing()});
  const auto json = RunCli({"--json", "--diff", Billing()});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const Json report = Json::parse(json.out);
  const std::string counts = Lines(text.out)[8] + "\n";  // the summary's last line
  const std::string diff = text.out.substr(text.out.find(counts) + counts.size());
  EXPECT_NE(diff.find("' Pre\xe7os em euros (\x80)."), std::string::npos);
  EXPECT_EQ(report["diff"].get<std::string>(), DisplayText(diff));
  EXPECT_NE(report["diff"].get<std::string>().find("' Pre\xc3\xa7os em euros (\xe2\x82\xac)."),
            std::string::npos);
  EXPECT_EQ(report["diff_folder"], temp.Path() + "/");
  EXPECT_FALSE(Json::parse(RunCli({"--json", Billing()}).out).contains("diff"));
}

}  // namespace
}  // namespace tallowmere
