#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "analysis_helpers.h"
#include "core/run/cleaning_run.h"
#include "core/run/open_project.h"

namespace tallowmere {
namespace {

using namespace testing_analysis;
namespace fs = std::filesystem;

const std::vector<std::string> kModules = {"CEmployee.cls", "CPayApi.cls",    "frmMain.frm",
                                           "modAudit.bas",  "modPayroll.bas", "ucMoney.ctl"};

struct RunOptions {
  bool dim = true;
  bool privates = true;
  bool publics = true;
  bool remove = false;
  bool literal = false;
};

// Opens a fresh copy of the Payroll project and runs the analyses over every
// module, with the formatter and the error handlers off.
class PayrollRun {
 public:
  PayrollRun(const std::string& name, const RunOptions& options) : PayrollRun(name) {
    Run(options);
  }
  // Opened only, for a test that sets the scene before the run.
  explicit PayrollRun(const std::string& name) {
    root_ = fs::path(temp_.Path()) / name;
    fs::create_directories(root_);
    testing::CopySourceTree(FixturePath("Payroll").string(), (root_ / "Payroll").string());
    OpenProject(w, (root_ / "Payroll" / "Payroll.vbp").string());
    EXPECT_TRUE(w.Errors().empty());
  }
  void Run(const RunOptions& options) {
    w.literalCounting = options.literal;
    w.SetCheck(kEntireProject, 1);
    w.SetCheck(kCheckDim, options.dim ? 1 : 0);
    w.SetCheck(kCheckPrivate, options.privates ? 1 : 0);
    w.SetCheck(kCheckPublic, options.publics ? 1 : 0);
    w.SetCheck(options.remove ? kRemoveUnused : kMarkAsComment, 1);
    w.SetCheck(kFormatCode, 0);
    w.SetCheck(kErrorHandlers, 0);
    ComDetectUnusedDeclarations_Click(w);
  }
  // The model holds its folders open until it lets them go (Windows removes
  // no folder held open).
  ~PayrollRun() { w.files.Clear(); }

  std::string Output(const std::string& module) const {
    return ReadFile(root_ / "Payroll" / "Clean_Payroll" / module);
  }
  std::string Original(const std::string& module) const {
    return ReadFile(root_ / "Payroll" / module);
  }

  SilentFrontEnd view;
  FrmTallowmere w{view};

 private:
  testing::TempFolder temp_;
  fs::path root_;
};

std::string Expected(const std::string& mode, const std::string& module) {
  return Fixture("Payroll_expected/" + mode + "/" + module);
}

struct GoldenCase {
  const char* mode;
  bool remove;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.mode; }

class PayrollGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(PayrollGolden, WorkingCopyAndCountsMatch) {
  PayrollRun run(GetParam().mode, {.remove = GetParam().remove});
  EXPECT_TRUE(run.w.Errors().empty());
  for (const auto& module : kModules) {
    EXPECT_EQ(run.Output(module), Expected(GetParam().mode, module)) << module;
    // The user's own files are only read.
    EXPECT_EQ(run.Original(module), Fixture("Payroll/" + module)) << module;
  }
  EXPECT_EQ(run.Output("frmMain.frx"), Fixture("Payroll/frmMain.frx"));
  const std::vector<std::string> labels = {"8", "3", "26", "7", "22", "4"};
  for (int label = 0; label < kLabelCount; ++label) {
    EXPECT_EQ(run.w.LabelText(label), labels[static_cast<std::size_t>(label)]) << label;
  }
  EXPECT_EQ(run.w.StatusText(), "All done.");
}

INSTANTIATE_TEST_SUITE_P(Modes, PayrollGolden,
                         ::testing::Values(GoldenCase{"marked", false},
                                           GoldenCase{"removed", true}));

const Finding* FindingFor(const FrmTallowmere& w, const std::string& name) {
  for (const auto& finding : w.findings) {
    if (finding.name == name) return &finding;
  }
  return nullptr;
}

// Modules earlier in the list have gone through all their stages when a
// later module's Public analysis reads them; later ones have not.
TEST(PayrollOrder, EarlierModulesAreReadCleanedLaterOnesAsTheyWere) {
  PayrollRun run("order", {});
  // modAudit comes before modPayroll: its unused PurgeYear is already a
  // comment, so the call in it no longer keeps ArchiveOldRuns.
  const Finding* archive = FindingFor(run.w, "ArchiveOldRuns");
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->module, "modPayroll.bas");
  EXPECT_EQ(archive->verdict, "unused");
  // frmMain comes after CEmployee: its ShowDescription, marked later in the
  // run, still kept Describe public when CEmployee was judged.
  EXPECT_EQ(FindingFor(run.w, "Describe"), nullptr);
  const Finding* show = FindingFor(run.w, "ShowDescription");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->module, "frmMain.frm");
  EXPECT_NE(run.Output("CEmployee.cls").find("Public Function Describe() As String"),
            std::string::npos);
}

TEST(PayrollFindings, EachJudgedDeclarationOnceWithItsPlace) {
  PayrollRun run("findings", {.remove = true});
  ASSERT_EQ(run.w.findings.size(), 22u);
  const Finding& first = run.w.findings.front();
  EXPECT_EQ(first.module, "CEmployee.cls");
  EXPECT_EQ(first.line, 22);
  EXPECT_EQ(first.name, "mNickname");
  EXPECT_EQ(first.kind, "Private");
  EXPECT_TRUE(first.removed);
  // A procedure's Static used only there counts as made private, but its
  // row has no scope word to change: no finding says it was.
  EXPECT_EQ(FindingFor(run.w, "calls"), nullptr);
  const Finding* lastStamp = FindingFor(run.w, "lastStamp");
  ASSERT_NE(lastStamp, nullptr);
  EXPECT_EQ(lastStamp->kind, "Static");
  EXPECT_EQ(lastStamp->verdict, "unused");
  EXPECT_TRUE(lastStamp->removed);
  // Line numbers are those of the file the analysis read: the Public
  // analysis reads modPayroll after the Private analysis removed a row.
  const Finding* sleep = FindingFor(run.w, "Sleep");
  ASSERT_NE(sleep, nullptr);
  EXPECT_EQ(sleep->line, 13);
}

// The index and the literal loops give the same bytes on a whole run.
TEST(PayrollCounting, IndexedAndLiteralRunsAreByteIdentical) {
  for (bool remove : {false, true}) {
    PayrollRun indexed("indexed", {.remove = remove});
    PayrollRun literal("literal", {.remove = remove, .literal = true});
    for (const auto& module : kModules) {
      EXPECT_EQ(indexed.Output(module), literal.Output(module)) << module;
    }
    for (int label = 0; label < kLabelCount; ++label) {
      EXPECT_EQ(indexed.w.LabelText(label), literal.w.LabelText(label));
    }
    ASSERT_EQ(indexed.w.findings.size(), literal.w.findings.size());
    for (std::size_t i = 0; i < indexed.w.findings.size(); ++i) {
      EXPECT_EQ(indexed.w.findings[i].name, literal.w.findings[i].name);
      EXPECT_EQ(indexed.w.findings[i].line, literal.w.findings[i].line);
    }
  }
}

// Takes the marks off a row: what stays is the row as it was before marking.
std::string WithoutMarks(std::string row) {
  for (bool again = true; again;) {
    again = false;
    for (std::string_view mark : {"'~Unused~ |", "'~~Unused~~ |", "'~~~~~~~~~~ |"}) {
      if (row.starts_with(mark)) {
        row.erase(0, mark.size());
        again = true;
      }
    }
  }
  return row;
}

// True when row is before with one "Public " made "Private ".
bool MadePrivate(const std::string& before, const std::string& row) {
  for (auto at = before.find("Public "); at != std::string::npos;
       at = before.find("Public ", at + 1)) {
    std::string changed = before;
    changed.replace(at, 7, "Private ");
    if (changed == row) return true;
  }
  return false;
}

// Marking never loses a line: taking the marks off gives back the first
// cleaning's output, apart from the rows made Private.
TEST(PayrollMarks, MarkModeKeepsEveryLine) {
  PayrollRun cleaned("cleaned", {.dim = false, .privates = false, .publics = false});
  PayrollRun marked("marked", {});
  for (const auto& module : kModules) {
    const auto before = LinesOf(cleaned.Output(module));
    const auto after = LinesOf(marked.Output(module));
    ASSERT_EQ(after.size(), before.size()) << module;
    int madePrivate = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
      const std::string row = WithoutMarks(after[i]);
      if (row == before[i]) continue;
      EXPECT_TRUE(MadePrivate(before[i], row)) << module << ": " << after[i];
      ++madePrivate;
    }
    // Every such row belongs to a declaration made private.
    int expected = 0;
    for (const auto& finding : marked.w.findings) {
      if (finding.module == module && finding.verdict == "made private" &&
          finding.kind == "Public") {
        ++expected;
      }
    }
    EXPECT_EQ(madePrivate, expected) << module;
  }
}

// A user who starts a run of the whole project from the menu, which stays
// usable during a run, once the first cleaning of frmMain is done: the window
// takes the click in the outer run's next look at its events.
class MenuDuringRun : public SilentFrontEnd {
 public:
  explicit MenuDuringRun(FrmTallowmere& w) : w_(w) {}
  void ModelChanged(Change what) override {
    if (what != Change::kStatus || clicked_) return;
    if (w_.StatusText() != "First cleaning of [frmMain.frm]. Done.") return;
    // The click comes after the 30 ms the run waits between two looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(35));
    pending_ = true;
  }
  void ProcessEvents() override {
    if (!pending_) return;
    pending_ = false;
    clicked_ = true;
    statusAtClick = w_.StatusText();
    mnuOptionsDetect_Click(w_);
  }
  std::string statusAtClick;

 private:
  FrmTallowmere& w_;
  bool pending_ = false;
  bool clicked_ = false;
};

// The inner run ends with ucMoney, whose objects are a user control's: had
// they taken the place of frmMain's, the outer run's analyses would judge
// frmMain's event handlers unused Private procedures.
TEST(PayrollNestedRun, ARunFromTheMenuMidModuleLeavesThatModulesObjects) {
  PayrollRun run("nested");
  MenuDuringRun view(run.w);
  run.w.SetView(view);
  run.Run({});
  // How many rows go by before the run looks at the window again depends on
  // its speed; either way the click comes before frmMain's Private analysis
  // has judged anything.
  ASSERT_THAT(view.statusAtClick,
              ::testing::AnyOf("Searching Dim declarations in [frmMain.frm].",
                               "Searching Private declarations in [frmMain.frm]."));
  const std::string out = run.Output("frmMain.frm");
  for (const std::string handler : {"Private Sub Form_Load()", "Private Sub cmdPost_Click()",
                                    "Private Sub mEmployee_Changed(ByVal field As String)"}) {
    EXPECT_NE(out.find("\r\n" + handler + "\r\n"), std::string::npos) << handler;
  }
  EXPECT_NE(out.find("\r\n'~~Unused~~ |Private Sub ShowDescription()\r\n"), std::string::npos);
  EXPECT_EQ(out, Expected("marked", "frmMain.frm"));
  EXPECT_EQ(run.w.StatusText(), "All done.");
  EXPECT_TRUE(run.w.Errors().empty());
}

}  // namespace
}  // namespace tallowmere
