// The faults the fuzzers found, each as the smallest real-looking module that
// shows it, with the text the stage must give. (The inputs the fuzzers
// found are replayed as they were by test_core_fuzz_replay.)
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "analysis_helpers.h"
#include "core/analysis/dim_analysis.h"
#include "core/form/frm_tallowmere.h"
#include "support/temp_folder.h"

namespace tallowmere {
namespace {

using testing::Crlf;

struct HeaderCase {
  const char* name;
  std::string header;
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class DimInProcedureHeader : public ::testing::TestWithParam<HeaderCase> {};

// A header that also declares with Dim after a colon was judged as a Dim
// row: its procedure lost the header line (marked: a body and End Sub
// without their Sub; removed: the whole procedure gone, an empty line in its
// place). (The fuzzer found it behind a lone CR too, which now ends the
// line, so the Dim stands on a line of its own.)
TEST_P(DimInProcedureHeader, TheHeaderIsNeverMarkedOrRemoved) {
  const std::string module = Crlf({"Option Explicit", GetParam().header, "    Dim unused As Long",
                                   "    MsgBox \"Loaded\"", "End Sub"});
  for (int remove = 0; remove < 2; ++remove) {
    testing_analysis::FailureLog events;
    const AnalysisResult result =
        SearchDimText(module, testing_analysis::InputFor("frmMain.frm", {}, remove == 1), events);
    const std::string body =
        remove == 1 ? "" : std::string("'~Unused~ |    Dim unused As Long\r\n");
    EXPECT_EQ(result.text, Crlf({"Option Explicit", GetParam().header}) + body +
                               Crlf({"    MsgBox \"Loaded\"", "End Sub"}));
    EXPECT_EQ(result.declared, 1);
    EXPECT_EQ(result.unused, 1);
    EXPECT_TRUE(events.failed.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, DimInProcedureHeader,
    ::testing::Values(HeaderCase{"AfterColon", "Private Sub Reload(): Dim count As Long"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallowmere
