#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/prepare/first_cleaning.h"
#include "core/prepare/fit_long_lines.h"
#include "core/prepare_helpers.h"
#include "core/run/frm_tallowmere.h"

namespace tallowmere {
namespace {

using testing_prepare::ReadBytes;

struct FixtureCase {
  const char* module;
  std::vector<std::string> objects;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.module; }

class LedgerModules : public ::testing::TestWithParam<FixtureCase> {};

std::string Original(const std::string& module) {
  return ReadBytes(std::string(TALLOWMERE_FIXTURES_DIR) + "/prepare/Ledger/" + module);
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
    const std::string once = FirstCleaningText(w, GetParam().module, Original(GetParam().module));
    EXPECT_EQ(w.ListObjects.Rows(), GetParam().objects);
    EXPECT_EQ(FirstCleaningText(w, GetParam().module, once), once) << "comments " << removeComments;
    // Fitting the long lines is undone by the next cleaning.
    if (auto fitted = FitLongLinesText(once)) {
      EXPECT_EQ(FirstCleaningText(w, GetParam().module, *fitted), once);
    }
    EXPECT_TRUE(w.Errors().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LedgerModules,
    ::testing::Values(
        FixtureCase{"modLedgerData.bas", {}},
        FixtureCase{"clsEntry.cls", {"Class", "IPostable", "IComparable", "mTimer", "mAccount"}},
        FixtureCase{
            "frmLedger.frm",
            {"Form", "frmLedger", "tmrClock", "lvwEntries", "cmdPost", "lblTotal", "mEntry"}},
        FixtureCase{"ucAmount.ctl", {"UserControl", "ucAmount", "txtValue", "lblCurrency"}},
        FixtureCase{"ppgAmount.pag", {"PropertyPage", "ppgAmount", "txtDecimals"}}));

}  // namespace
}  // namespace tallowmere
