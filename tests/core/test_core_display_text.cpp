// A project's texts are shown as UTF-8: kept when they are UTF-8 already,
// decoded as Windows-1252 otherwise. A byte string that only looks like
// UTF-8 (a surrogate, an overlong form) must be decoded too, or the JSON
// and SARIF writers refuse it halfway through a report.
#include <gtest/gtest.h>

#include <string>

#include "core/base/display_text.h"

namespace tallowmere {
namespace {

struct DisplayCase {
  const char* name;
  std::string text;
  std::string shown;
};

void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }

class DisplayTextCases : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTextCases, ShowsTheTextAsUtf8) {
  EXPECT_EQ(DisplayText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayTextCases,
    ::testing::Values(
        DisplayCase{"Ascii", "frmMain.frm", "frmMain.frm"},
        DisplayCase{"Utf8Kept", "C:\\Projets\\R\xc3\xa9sum\xc3\xa9.vbp",
                    "C:\\Projets\\R\xc3\xa9sum\xc3\xa9.vbp"},
        DisplayCase{"Windows1252", "' Pre\xe7os (\x80)", "' Pre\xc3\xa7os (\xe2\x82\xac)"},
        DisplayCase{"Surrogate", "x\xed\xa0\x80", "x\xc3\xad\xc2\xa0\xe2\x82\xac"},
        DisplayCase{"OverlongThreeBytes", "\xe0\x80\xaf", "\xc3\xa0\xe2\x82\xac\xc2\xaf"},
        DisplayCase{"OverlongFourBytes", "\xf0\x80\x80\xaf",
                    "\xc3\xb0\xe2\x82\xac\xe2\x82\xac\xc2\xaf"},
        DisplayCase{"PastTheLastCodePoint", "\xf4\x90\x80\x80",
                    "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac"},
        DisplayCase{"LastCodePointKept", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallowmere
