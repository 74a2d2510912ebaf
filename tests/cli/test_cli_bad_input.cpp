// What the command line says about a project it cannot open or copy, on the
// built program: the exit status, stderr word for word, and no file touched
// outside the working folder (content, size and time).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;
using testing::RunCli;
using testing::WriteFile;

const std::string kNoCounts =
    "Dim Declarations: -\nUnused Dim Declarations: -\nPrivate Declarations: -\n"
    "Unused Private Declarations: -\nPublic Declarations: -\nUnused Public Declarations: -\n";

class CliBadInput : public ::testing::Test {
 protected:
  testing::TempFolder temp;
};

struct PathCase {
  const char* name;
  const char* path;  // below the temporary folder
  const char* said;  // stderr after "tallowmere-cli: ", before the path
};

void PrintTo(const PathCase& pathCase, std::ostream* out) { *out << pathCase.name; }

class CliProjectPath : public CliBadInput, public ::testing::WithParamInterface<PathCase> {};

// A path that is no project file is a usage error: exit 2, one line on
// stderr, nothing on stdout, and nothing made, least of all a working folder
// beside a file that was never a project.
TEST_P(CliProjectPath, IsAUsageErrorThatCreatesNothing) {
  WriteFile(temp / "Billing/modTax.bas", Crlf("Attribute VB_Name = \"modTax\"\n"));
  WriteFile(temp / "Billing/notes.txt", Crlf("Module=modTax; modTax.bas\n"));
  WriteFile(temp / "Billing/Billing.vbp.bak", Crlf("Module=modTax; modTax.bas\n"));
  ASSERT_EQ(::mkfifo((temp / "Billing/Pipe.vbp").c_str(), 0600), 0);
  std::filesystem::create_directory(temp / "Billing/Folder.vbp");
  const auto before = testing::SnapshotTree(temp.Path());
  const std::string path = temp / GetParam().path;
  const auto result = RunCli({path});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, std::string("tallowmere-cli: ") + GetParam().said + path + "\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(testing::SnapshotTree(temp.Path()), before);
  EXPECT_FALSE(testing::Exists(temp / "Billing/Clean_Billing"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CliProjectPath,
    ::testing::Values(
        PathCase{"Missing", "Billing/Billing.vbp", "project file not found: "},
        PathCase{"Folder", "Billing", "is a folder: "},
        PathCase{"FolderNamedLikeAProject", "Billing/Folder.vbp", "is a folder: "},
        PathCase{"TextFile", "Billing/notes.txt", "not a VB6 project file (.vbp) or project group (.vbg): "},
        PathCase{"OtherEnding", "Billing/Billing.vbp.bak", "not a VB6 project file (.vbp) or project group (.vbg): "},
        PathCase{"Pipe", "Billing/Pipe.vbp", "not a VB6 project file (.vbp) or project group (.vbg): "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliBadInput, TheEndingIsTakenInAnyCase) {
  WriteFile(temp / "P/P.VBP", Crlf("Type=Exe\nModule=M; M.bas\n"));
  WriteFile(temp / "P/P.vbw", Crlf("P = 0, 0, 0, 0, C\n"));
  WriteFile(temp / "P/M.bas", Crlf("Attribute VB_Name = \"M\"\n"));
  const auto result = RunCli({"--quiet", temp / "P/P.VBP"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(testing::Exists(temp / "P/Clean_P/M.bas"));
}

// An error box while opening: exit 1, the box's two lines on stderr, the
// report with no counts, and no run.
TEST_F(CliBadInput, AnEmptyProjectFileShowsError62AndRunsNothing) {
  WriteFile(temp / "P/P.vbp", "");
  WriteFile(temp / "P/P.vbw", Crlf("P = 0, 0, 0, 0, C\n"));
  const auto result = RunCli({temp / "P/P.vbp"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Error 62 (Input past end of file) in procedure\n"
            "(ComOpenVBP_Click) of (frmTallowmere).\n");
  EXPECT_EQ(result.out, kNoCounts);
  EXPECT_EQ(testing::ReadFile(temp / "P/P.vbp"), "");
}

TEST_F(CliBadInput, AFileWhereTheWorkingFolderBelongsStopsTheOpening) {
  WriteFile(temp / "P/P.vbp", Crlf("Type=Exe\nModule=M; M.bas\n"));
  WriteFile(temp / "P/P.vbw", Crlf("P = 0, 0, 0, 0, C\n"));
  WriteFile(temp / "P/M.bas", Crlf("Attribute VB_Name = \"M\"\n"));
  WriteFile(temp / "P/Clean_P", "my notes\n");
  const auto before = testing::SnapshotTree(temp.Path());
  const auto result = RunCli({temp / "P/P.vbp"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Error 75 (Path/File access error) in procedure\n"
            "(ComOpenVBP_Click) of (frmTallowmere).\n"
            "Folder: " + (temp / "P/Clean_P") + "\n");
  EXPECT_EQ(result.out, kNoCounts);
  EXPECT_EQ(testing::SnapshotTree(temp.Path()), before);
}

namespace fs = std::filesystem;

// What runs in the program's process before it starts.
void LimitFileSize() {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = 10000;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Permissions bind everyone but root: as root, the program runs as nobody.
void AsAnOrdinaryUser() {
  if (::geteuid() != 0) return;
  if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(125);
}

class CliUnsafe : public CliBadInput {
 protected:
  void SetUp() override {
    // An ordinary user must reach the project.
    fs::permissions(temp.Path(), fs::perms::all, fs::perm_options::add);
    WriteFile(Project(), Crlf("Type=Exe\nModule=M; M.bas\nModule=Other; Other.bas\n"));
    WriteFile(Folder("P.vbw"), Crlf("P = 0, 0, 0, 0, C\n"));
    WriteFile(Folder("M.bas"), kModule);
    WriteFile(Folder("Other.bas"),
              Crlf("Attribute VB_Name = \"Other\"\nPublic Sub Go()\nEnd Sub\n"));
    fs::permissions(Folder(), fs::perms::all, fs::perm_options::add);
  }
  std::string Folder(const std::string& name = "") const { return temp / ("P/" + name); }
  std::string Project() const { return Folder("P.vbp"); }
  std::string Working(const std::string& name = "") const {
    return name.empty() ? temp / "P/Clean_P" : temp / ("P/Clean_P/" + name);
  }
  std::map<std::string, std::string> Outside() const {
    return testing::Fingerprints(temp.Path(), Working());
  }

  static inline const std::string kModule =
      Crlf("Attribute VB_Name = \"M\"\nPublic Sub Main()\n    Dim spare As Long\nEnd Sub\n");
};

// A module that exists but cannot be copied names the real cause, the copy
// of the earlier run goes (the run would have cleaned it as the user's
// latest code), and the program exits 1 though the module it was asked to
// clean was copied well.
TEST_F(CliUnsafe, ACopyThatFailsSaysWhyAndExits1) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
    std::function<void()> inChild;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"too large for the disk",
       [&] { WriteFile(Folder("M.bas"), kModule + "'" + std::string(20000, 'x') + "\r\n"); },
       LimitFileSize, "Cannot copy M.bas: File too large"},
      {"not readable", [&] { fs::permissions(Folder("M.bas"), fs::perms::none); }, AsAnOrdinaryUser,
       "Cannot copy M.bas: Permission denied"}};
  for (const Case& failing : cases) {
    SCOPED_TRACE(failing.name);
    fs::remove_all(Working());
    SetUp();
    ASSERT_EQ(RunCli({"--quiet", Project()}).exitCode, 0);
    fs::permissions(Working(), fs::perms::all, fs::perm_options::add);
    failing.spoil();
    const auto before = Outside();
    const auto result =
        RunCli({"--quiet", "--no-public", "--module", "Other.bas", Project()}, "", failing.inChild);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, failing.message + "\n");
    EXPECT_FALSE(testing::Exists(Working("M.bas")));
    EXPECT_EQ(Outside(), before);
    fs::permissions(Folder("M.bas"), fs::perms::owner_read | fs::perms::owner_write);
  }
}

// Another run holds the working folder: this one waits a moment, then
// stops with a message and exit 1, and no file anywhere changes.
TEST_F(CliUnsafe, ASecondRunStopsWhileTheFirstHoldsTheFolder) {
  ASSERT_EQ(RunCli({"--quiet", Project()}).exitCode, 0);
  const int lock = ::open(Working(".tallowmere.lock").c_str(), O_RDWR);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const auto before = testing::Fingerprints(temp.Path());
  const auto result = RunCli({"--remove", Project()});
  ::close(lock);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "The working folder " + Working() +
                            " is in use by another run of Tallowmere; nothing was changed. Try "
                            "again when that run is over.\n");
  EXPECT_EQ(result.out, kNoCounts);
  EXPECT_EQ(testing::Fingerprints(temp.Path()), before);
}

// A working folder the program may not write in is named with the cause,
// not taken for a missing project file.
TEST_F(CliUnsafe, AReadOnlyWorkingFolderIsNamedWithTheCause) {
  fs::create_directory(Working());
  fs::permissions(Working(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
  const auto before = testing::Fingerprints(temp.Path());
  const auto result = RunCli({"--quiet", Project()}, "", AsAnOrdinaryUser);
  fs::permissions(Working(), fs::perms::owner_all);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Cannot write in the working folder " + Working() + ": Permission denied\n");
  EXPECT_EQ(testing::Fingerprints(temp.Path()), before);
}

// A project folder that takes no writes: the working folder cannot be made,
// and the box names it on the line after its own two.
TEST_F(CliUnsafe, AProjectFolderThatTakesNoWritesIsNamed) {
  const std::string folder = fs::path(Project()).parent_path().string();
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  const auto result = RunCli({"--quiet", Project()}, "", AsAnOrdinaryUser);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Error 70 (Permission denied) in procedure\n"
                        "(ComOpenVBP_Click) of (frmTallowmere).\n"
                        "Folder: " + Working() + "\n");
}

// A module that is missing is named once, when the project is opened; no
// stage box follows for it. The Public analysis judges nothing while it is
// missing, which fails the run; with --ignore-missing the rest of the project
// is judged without it and the run passes.
TEST_F(CliUnsafe, AMissingModuleIsNamedOnceAndFailsUnlessIgnored) {
  fs::remove(Folder("M.bas"));
  struct Case {
    std::vector<std::string> flags;
    int exitCode;
    bool publicJudged;
  };
  for (const Case& c : {Case{{}, 1, false}, Case{{"--ignore-missing"}, 0, true}}) {
    std::vector<std::string> args = c.flags;
    args.insert(args.end(), {"--json", Project()});
    const auto result = RunCli(args);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(result.err.find(" of (frmTallowmere)."), std::string::npos) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_TRUE(json["errors"].empty()) << result.out;
    std::vector<std::string> messages;
    for (const auto& message : json["messages"]) messages.push_back(message["text"]);
    std::vector<std::string> expected{"File not found: M.bas"};
    if (!c.publicJudged) {
      expected.push_back(
          "Public declarations were not judged: M.bas is missing and may use them (ignore "
          "missing modules to judge without it: --ignore-missing, or Options > Ignore Missing "
          "Modules)");
    }
    EXPECT_EQ(messages, expected) << result.out;
    // Other.bas's Go is used nowhere: only a judging run finds it.
    EXPECT_EQ(result.out.find("\"Go\"") != std::string::npos, c.publicJudged) << result.out;
  }
}

// A named pipe where a module belongs: the program says the module is
// missing and goes on; the diff does not open the pipe, which would wait
// for a writer forever.
TEST_F(CliUnsafe, ANamedPipeForAModuleNeverBlocksTheDiff) {
  fs::remove(Folder("M.bas"));
  ASSERT_EQ(::mkfifo(Folder("M.bas").c_str(), 0644), 0);
  const auto before = Outside();
  const auto result = RunCli({"--diff", Project()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(testing::Lines(result.err).front(), "File not found: M.bas");
  EXPECT_NE(result.out.find("+++ b/Other.bas"), std::string::npos);
  EXPECT_EQ(Outside(), before);
}

// A companion file is copied in pieces: a large one (here 48 MB, behind a
// link) makes the program's memory grow by far less than its size over a
// run whose companion is small (read whole, it grew by all of it).
TEST_F(CliUnsafe, ALargeCompanionIsCopiedWithoutHoldingItInMemory) {
  constexpr std::uintmax_t kSize = 48u << 20;
  WriteFile(Folder("F.frm"),
            Crlf("VERSION 5.00\nBegin VB.Form F\nEnd\nAttribute VB_Name = \"F\"\n"));
  WriteFile(Project(), Crlf("Type=Exe\nForm=F.frm\n"));
  WriteFile(temp / "Pictures/big.bin", "small");
  fs::create_symlink(temp / "Pictures/big.bin", Folder("F.frx"));
  const auto small = RunCli({"--quiet", Project()});
  ASSERT_EQ(small.exitCode, 0) << small.err;
  fs::resize_file(temp / "Pictures/big.bin", kSize);
  const auto before = Outside();
  const auto result = RunCli({"--quiet", Project()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(fs::file_size(Working("F.frx")), kSize);
#ifndef __SANITIZE_ADDRESS__
  // AddressSanitizer keeps freed pieces in quarantine, so there the peak
  // tells nothing about how the copy holds the file.
  EXPECT_LT(result.peakKilobytes - small.peakKilobytes, 16 * 1024);
#endif
  EXPECT_EQ(Outside(), before);
}

}  // namespace
}  // namespace tallowmere
