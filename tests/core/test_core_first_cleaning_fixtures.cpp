#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/form/frm_tallowmere.h"
#include "core/prepare/comment_removal.h"
#include "core/prepare/first_cleaning.h"
#include "core/prepare/fit_long_lines.h"
#include "core/prepare_helpers.h"

namespace tallowmere {
namespace {

using testing_prepare::CleanedOn;

using testing_prepare::ReadFile;

struct FixtureCase {
  const char* module;
  std::vector<std::string> objects;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.module; }

class LedgerModules : public ::testing::TestWithParam<FixtureCase> {};

std::string Original(const std::string& module) {
  return ReadFile(std::string(TALLOWMERE_FIXTURES_DIR) + "/prepare/Ledger/" + module);
}

// The object names of each kind of module, and cleaning the cleaned text
// again changes nothing, with comments kept or removed. (The object names of
// a second cleaning of a user control differ: its header line has lost the
// blank the name is cut from.)
TEST_P(LedgerModules, SecondCleaningChangesNothing) {
  for (int removeComments : {0, 1}) {
    SilentFrontEnd view;
    FrmTallowmere w(view);
    w.SetCheck(kRemoveComments, removeComments);
    RowTable objects;
    const std::string once =
        CleanedOn(w, GetParam().module, Original(GetParam().module), objects);
    EXPECT_EQ(objects.Rows(), GetParam().objects);
    EXPECT_EQ(CleanedOn(w, GetParam().module, once, objects), once)
        << "comments " << removeComments;
    // Fitting the long lines is undone by the next cleaning.
    if (auto fitted = FitLongLinesText(once)) {
      EXPECT_EQ(CleanedOn(w, GetParam().module, *fitted, objects), once);
    }
    EXPECT_TRUE(w.Errors().empty());
  }
}

std::string Cleaned(const std::string& module, int removeComments) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  w.SetCheck(kRemoveComments, removeComments);
  RowTable objects;
  return CleanedOn(w, module, Original(module), objects);
}

// With comments kept, joining gives every continued comment a line of its
// own, whole; removing the comments must give those lines without their
// comments, so that every code line stays and nothing a comment went on
// over is left standing as code.
TEST(BankNotesModule, RemovingCommentsKeepsEveryCodeLineAndNoCommentText) {
  std::string expected;
  const std::string kept = Cleaned("modBankNotes.bas", 0);
  for (std::size_t at = 0, end; at < kept.size(); at = end + 2) {
    end = kept.find("\r\n", at);
    std::string line = kept.substr(at, end - at);
    RemoveComment(line);
    expected += line + "\r\n";
  }
  EXPECT_EQ(Cleaned("modBankNotes.bas", 1), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LedgerModules,
    ::testing::Values(
        FixtureCase{"modLedgerData.bas", {}}, FixtureCase{"modBankNotes.bas", {}},
        FixtureCase{"clsEntry.cls", {"Class", "IPostable", "IComparable", "mTimer", "mAccount"}},
        FixtureCase{
            "frmLedger.frm",
            {"Form", "frmLedger", "tmrClock", "lvwEntries", "cmdPost", "lblTotal", "mEntry"}},
        FixtureCase{"ucAmount.ctl", {"UserControl", "ucAmount", "txtValue", "lblCurrency"}},
        FixtureCase{"ppgAmount.pag", {"PropertyPage", "ppgAmount", "txtDecimals"}}));

}  // namespace
}  // namespace tallowmere
