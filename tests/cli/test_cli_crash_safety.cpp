// A run killed at any moment (SIGKILL, so no handler runs) leaves every
// working file whole: its bytes are exactly a text that an uninterrupted run
// had in that file at some moment, never a part of one or a mix of two.
//
// How: a reference run of the same generated project, in this process,
// records every text each working file ever holds: the copy the opening
// makes, the text after each stage of its module (read when the status line
// says "]. Done."), and the text after the last step. A run is
// deterministic, so the killed program goes through the same texts in the
// same order; since every write replaces a file by renaming a finished
// temporary file over it, a killed run can only leave one of them. Killing
// at several moments spread over the run (during the opening, early, in the
// middle, near the end) lands in different stages of different modules.
// A temporary file left behind by a kill is hidden (".tallowmere-<process>-
// <count>.tmp"), is never a module of the list, and goes with the next
// opening, which holds the folder's lock, and which then
// gives the same texts as a run that was never interrupted; since a kill
// seldom lands inside a write, the last trial also leaves half-written
// temporary files, as such a kill would, before that next run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_runner.h"
#include "core/form/frm_tallowmere.h"
#include "core/files/folder_handle.h"
#include "core/run/cleaning_run.h"
#include "core/run/open_project.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kGenerator = std::string(TALLOWMERE_BINARY_DIR) + "/bench/tallowmere-genproject";

using testing::Fnv1a;

// A text by its hash and length.
using Print = std::pair<std::uint64_t, std::size_t>;
Print PrintOf(const std::string& bytes) { return {Fnv1a(bytes), bytes.size()}; }

// The texts each working file held during one run.
class History : public FrontEnd {
 public:
  void ShowMessage(const std::string&, MessageIcon, const std::string&) override {}
  void ModelChanged(Change what) override {
    if (what != Change::kStatus || model == nullptr) return;
    const std::string& status = model->StatusText();
    constexpr std::string_view kDone = "]. Done.";
    if (!status.ends_with(kDone)) return;
    const auto open = status.rfind('[');
    Record(status.substr(open + 1, status.size() - open - 1 - kDone.size()));
  }
  void Record(const std::string& name) {
    texts[name].insert(PrintOf(testing::ReadFile(model->WorkingPath(name))));
  }
  void RecordAll() {
    for (const auto& item : fs::directory_iterator(model->WorkingFolder())) {
      Record(item.path().filename().string());
    }
  }

  FrmTallowmere* model = nullptr;
  std::map<std::string, std::set<Print>> texts;
};

int Generate(const std::string& folder) {
  const std::string command = kGenerator + " --modules 40 --lines 200000 --seed 11 --name Ledger " +
                              folder + " >/dev/null 2>&1";
  return std::system(command.c_str());
}

std::vector<std::string> ModuleRows(const FrmTallowmere& w) { return w.ListModules().Rows(); }

class CrashSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kGenerator)) GTEST_SKIP() << "tallowmere-genproject is not built";
    ASSERT_EQ(Generate(temp / "generated"), 0);
    RecordReference();
  }

  // A fresh copy of the generated project; its project file's path.
  void CtrlCOnce(const std::string& project, bool json);

  std::string Copy(const std::string& name) {
    testing::CopyTree(temp / "generated", temp / name);
    return temp / (name + "/Ledger.vbp");
  }
  static std::string Working(const std::string& project) {
    const std::string folder = fs::path(project).parent_path().string();
    return folder + "/Clean_" + fs::path(folder).filename().string();
  }

  void RecordReference() {
    const std::string project = Copy("reference");
    History history;
    FrmTallowmere w(history);
    history.model = &w;
    w.ApplyFirstStartDefaults();
    const Print original = PrintOf(testing::ReadFile(project));
    OpenProject(w, project);
    history.RecordAll();
    // The project file is copied as it is before its entries are made bare.
    history.texts[fs::path(project).filename().string()].insert(original);
    opened = history.texts;
    w.SetCheck(kEntireProject, 1);
    ComDetectUnusedDeclarations_Click(w);
    ASSERT_TRUE(w.Errors().empty());
    history.RecordAll();
    modules = ModuleRows(w);
    for (const auto& item : fs::directory_iterator(Working(project))) {
      finals[item.path().filename().string()] = PrintOf(testing::ReadFile(item.path().string()));
    }
    allowed = history.texts;
  }

  // Starts the program on the project and kills it after the delay; the
  // time it took when it finished first.
  static std::chrono::milliseconds RunAndKill(const std::string& project,
                                              std::chrono::milliseconds delay, bool& finished) {
    const std::vector<std::string> args = {"--quiet", project};
    std::vector<char*> argv = testing::Argv(args);
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    finished = false;
    while (Clock::now() - start < delay) {
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        finished = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!finished) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  }

  struct Outcome {
    int advanced = 0;   // files that held a text beyond their opening copy
    int leftovers = 0;  // temporary files a kill left
  };

  // Every file of the working folder holds one of the texts its file had in
  // the reference run; a leftover temporary file is the only other entry.
  Outcome CheckWhole(const std::string& project, const std::string& when) {
    Outcome outcome;
    // Killed before the opening made the working folder.
    if (!fs::exists(Working(project))) return outcome;
    std::set<std::string> present;
    for (const auto& item : fs::directory_iterator(Working(project))) {
      const std::string name = item.path().filename().string();
      if (IsTemporaryName(name)) {
        EXPECT_TRUE(std::find(modules.begin(), modules.end(), name) == modules.end());
        ++outcome.leftovers;
        continue;
      }
      present.insert(name);
      const auto known = allowed.find(name);
      if (known == allowed.end()) {
        ADD_FAILURE() << when << ": a file the run never makes: " << name;
        continue;
      }
      const Print print = PrintOf(testing::ReadFile(item.path().string()));
      EXPECT_TRUE(known->second.count(print) == 1)
          << when << ": " << name << " holds " << print.second
          << " bytes that the run never wrote whole";
      if (opened.at(name).count(print) == 0) ++outcome.advanced;
    }
    // Once a stage has written, the opening was over: every copy is there.
    if (outcome.advanced > 0) {
      for (const auto& [name, texts] : opened) {
        EXPECT_EQ(present.count(name), 1u) << when << ": " << name << " is missing";
      }
    }
    return outcome;
  }

  // A run after the kill opens the project anew and ends as a run that was
  // never interrupted, with no temporary file left and none taken for a
  // module.
  void CheckRecovery(const std::string& project) {
    const auto result = testing::RunCli({"--json", "--quiet", project});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out)["modules"].get<std::vector<std::string>>(),
              modules);
    std::map<std::string, Print> now;
    for (const auto& item : fs::directory_iterator(Working(project))) {
      now[item.path().filename().string()] = PrintOf(testing::ReadFile(item.path().string()));
    }
    EXPECT_EQ(now, finals);
  }

  // What a kill in the middle of writing leaves: the start of a new text in
  // the temporary file, the file itself untouched.
  void LeaveHalfWrittenTemporaries(const std::string& project) {
    int count = 0;
    for (const std::string& name : {modules.front(), modules.back()}) {
      const std::string text = testing::ReadFile(Working(project) + "/" + name);
      testing::WriteFile(
          Working(project) + "/.tallowmere-99999-" + std::to_string(++count) + ".tmp",
          text.substr(0, text.size() / 2));
    }
  }

  testing::TempFolder temp;
  std::vector<std::string> modules;
  std::map<std::string, std::set<Print>> opened;
  std::map<std::string, std::set<Print>> allowed;
  std::map<std::string, Print> finals;
};

TEST_F(CrashSafety, AKilledRunLeavesEveryWorkingFileWhole) {
  bool finished = false;
  const auto whole = RunAndKill(Copy("timing"), std::chrono::minutes(5), finished);
  ASSERT_TRUE(finished);
  std::printf("a whole run takes %lld ms\n", static_cast<long long>(whole.count()));
  CheckWhole(temp / "timing/Ledger.vbp", "after a whole run");
  CheckRecovery(temp / "timing/Ledger.vbp");

  int advancedRuns = 0;
  const std::vector<double> moments = {0.02, 0.15, 0.35, 0.55, 0.75, 0.95};
  for (std::size_t i = 0; i < moments.size(); ++i) {
    const std::string project = Copy("killed" + std::to_string(i));
    const auto delay = std::chrono::milliseconds(
        std::max<long long>(1, static_cast<long long>(moments[i] * whole.count())));
    RunAndKill(project, delay, finished);
    const std::string when = "killed after " + std::to_string(delay.count()) + " ms";
    const Outcome outcome = CheckWhole(project, when);
    if (outcome.advanced > 0) ++advancedRuns;
    std::printf("%s: %d files past their copy, %d temporary files left\n", when.c_str(),
                outcome.advanced, outcome.leftovers);
    // A rerun costs a whole run: it is needed where a kill left something
    // to clear away, and once in any case, with half-written temporary files
    // such as a kill in the middle of a write leaves (a kill rarely lands
    // there: writes are a small part of a run).
    if (i + 1 == moments.size()) LeaveHalfWrittenTemporaries(project);
    if (outcome.leftovers > 0 || i + 1 == moments.size()) CheckRecovery(project);
  }
  // The kills must have caught runs in the middle, not only before the first
  // stage wrote anything.
  EXPECT_GE(advancedRuns, 3);
}

// Ctrl+C, as a terminal sends it once the first stage is done: the run stops
// after the stage in hand, says so, prints what it counted and ends with
// 130, every working file whole and no temporary file left; the JSON
// report says it stopped.
TEST_F(CrashSafety, CtrlCStopsAfterTheCurrentStage) {
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "text");
    CtrlCOnce(Copy(json ? "interrupted-json" : "interrupted"), json);
  }
}

void CrashSafety::CtrlCOnce(const std::string& project, bool json) {
  std::vector<std::string> args = {"--verbose", project};
  if (json) args.insert(args.begin(), "--json");
  std::vector<char*> argv = testing::Argv(args);
  int err[2];
  ASSERT_EQ(::pipe(err), 0);
  testing::TempFolder capture;
  const std::string outPath = capture / "out";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err[1], 2);
    ::close(err[0]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(err[1]);
  std::string said;
  bool sent = false;
  char buffer[4096];
  for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    ASSERT_GT(n, 0);
    said.append(buffer, static_cast<std::size_t>(n));
    if (!sent && said.find("]. Done.") != std::string::npos) {
      ::kill(pid, SIGINT);
      sent = true;
    }
  }
  ::close(err[0]);
  EXPECT_EQ(testing::ExitCodeOf(pid), 130) << said;
  ASSERT_TRUE(sent) << said;
  EXPECT_TRUE(said.ends_with("Stopped.\n")) << said;
  const std::string out = testing::ReadFile(outPath);
  if (json) {
    EXPECT_EQ(nlohmann::json::parse(out)["stopped"], true) << out;
  } else {
    EXPECT_NE(out.find("Dim Declarations: "), std::string::npos);
  }
  const Outcome outcome = CheckWhole(project, "after Ctrl+C");
  EXPECT_EQ(outcome.leftovers, 0);
  EXPECT_GE(outcome.advanced, 1);
  EXPECT_LT(outcome.advanced, static_cast<int>(modules.size()));
}

}  // namespace
}  // namespace tallowmere
