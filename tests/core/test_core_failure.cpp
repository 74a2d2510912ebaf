// The failure convention: numbers and descriptions, the procedure error box,
// and the row limit of the tables.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/row_table.h"
#include "core/form/frm_tallowmere.h"
#include "support/box_log.h"

namespace tallowmere {
namespace {

TEST(Failure, NumbersCarryTheirClassicDescriptions) {
  // Each error's number is its enumerator's integer value, and its description is the text paired
  // with it here.
  const std::vector<std::pair<VbError, std::string>> cases = {
      {VbError::kInvalidCall, "Invalid procedure call or argument"},
      {VbError::kOverflow, "Overflow"},
      {VbError::kSubscriptOutOfRange, "Subscript out of range"},
      {VbError::kDivisionByZero, "Division by zero"},
      {VbError::kFileNotFound, "File not found"},
      {VbError::kInputPastEnd, "Input past end of file"},
      {VbError::kPermissionDenied, "Permission denied"},
      {VbError::kPathFileAccess, "Path/File access error"},
      {VbError::kPathNotFound, "Path not found"},
      {VbError::kInvalidPropertyValue, "Invalid property value"},
  };
  for (const auto& [error, description] : cases) {
    const Failure failure = MakeFailure(error);
    EXPECT_EQ(failure.Number(), static_cast<int>(error));
    EXPECT_EQ(failure.Description(), description);
  }
}

TEST(Failure, GuardShowsTheProcedureErrorBoxAndGoesOn) {
  // BoxLog records every message box shown, so the test can inspect them.
  testing::BoxLog view;
  FrmTallowmere w(view);
  w.SetProgressBar(10, 5);
  int after = 0;
  // Guard runs the callable, turns a thrown Failure into a box and a recorded error, and returns
  // false. The ++after after the throw never runs.
  EXPECT_FALSE(w.Guard("SearchDim", [&] {
    throw MakeFailure(VbError::kFileNotFound);
    ++after;
  }));
  // A call that does not throw returns true. Its ++after is the only one that runs, so after ends
  // at 1.
  EXPECT_TRUE(w.Guard("SearchDim", [&] { ++after; }));
  EXPECT_EQ(after, 1);
  ASSERT_EQ(view.boxes.size(), 1u);
  // The box text is "Error <number> (<description>) in procedure", then CR LF, then "(<procedure>)
  // of (frmTallowmere).".
  EXPECT_EQ(view.boxes[0].text,
            "Error 53 (File not found) in procedure\r\n(SearchDim) of (frmTallowmere).");
  EXPECT_EQ(view.boxes[0].icon, MessageIcon::kCritical);
  EXPECT_EQ(view.boxes[0].title, "Tallowmere");  // the application title, not the caption
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_EQ(w.Errors()[0].procedure, "SearchDim");
}

TEST(Failure, OtherExceptionsBecomeFailuresToo) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  // Standard exceptions get numbers too: out_of_range gives 9, bad_alloc gives 7 with the
  // description "Out of memory", and runtime_error gives 5. Guard's return values are ignored
  // here.
  w.Guard("A", [] { throw std::out_of_range("x"); });
  w.Guard("B", [] { throw std::bad_alloc(); });
  w.Guard("C", [] { throw std::runtime_error("x"); });
  ASSERT_EQ(w.Errors().size(), 3u);
  EXPECT_EQ(w.Errors()[0].number, 9);
  EXPECT_EQ(w.Errors()[1].number, 7);
  EXPECT_EQ(w.Errors()[1].description, "Out of memory");
  EXPECT_EQ(w.Errors()[2].number, 5);
}

TEST(RowLimit, TablesHoldAtMost32767Rows) {
  RowTable table;
  // Appends until the table holds kMaxRows rows.
  for (int i = 0; i < kMaxRows; ++i) table.Append("row");
  EXPECT_EQ(table.Count(), 32767);
  try {
    // One more append throws Failure 6 and leaves the count at 32767.
    table.Append("one too many");
    ADD_FAILURE();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Number(), 6);
  }
  EXPECT_EQ(table.Count(), 32767);
  // Valid indexes run from 0 to 32766, so 32767 and -1 both throw.
  EXPECT_THROW(table.Row(32767), Failure);
  EXPECT_THROW(table.SetRow(-1, ""), Failure);
  table.SetRow(32766, "last");
  EXPECT_EQ(table.Row(32766), "last");
}

// Checks that CheckInt16 accepts the signed 16-bit range, from -32768 to 32767, and throws a
// Failure one step beyond either end.
TEST(RowLimit, SixteenBitValues) {
  EXPECT_NO_THROW(CheckInt16(32767));
  EXPECT_NO_THROW(CheckInt16(-32768));
  EXPECT_THROW(CheckInt16(32768), Failure);
  EXPECT_THROW(CheckInt16(-32769), Failure);
}

}  // namespace
}  // namespace tallowmere
