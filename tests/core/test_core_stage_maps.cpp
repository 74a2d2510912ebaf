// Each stage tells the line tracker where every line it wrote came from, so
// that no two texts are aligned after it. A map that is off by a line puts
// a finding on the wrong line of the user's file: every line the map says
// came from a line of the input must hold that line's content, and a line
// the stage added must come from nowhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis_helpers.h"
#include "core/analysis/dim_analysis.h"
#include "core/analysis/private_analysis.h"
#include "core/analysis/public_analysis.h"
#include "core/base/builtin_handlers.h"
#include "core/project/line_map.h"
#include "core/transform/code_formatter.h"
#include "core/transform/write_error_handlers.h"

namespace tallowmere {
namespace {

using testing_analysis::Crlf;
using testing_analysis::InputFor;
using testing_analysis::LinesOf;

// No other module uses anything: every Public is made Private or found
// unused.
class NoOtherModules : public OtherModules {
 public:
  std::vector<int> CountUses(std::span<const std::string> names) override {
    return std::vector<int>(names.size(), 0);
  }
};

// A line as the stages leave it recognisable: without its indent and the
// marks in front, with Public read as Private.
std::string Content(std::string_view line) {
  const auto trim = [](std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
  };
  std::string_view text = trim(line);
  while (text.starts_with("'~") && text.find(" |") != text.npos) {
    text = trim(text.substr(text.find(" |") + 2));
  }
  std::string content(text);
  if (const auto at = content.find("Public "); at != content.npos) {
    content.replace(at, 7, "Private ");
  }
  return content;
}

struct Mapped {
  std::string text;
  LineMap map;
};

struct StageMapCase {
  const char* name;
  std::function<Mapped(std::string_view)> stage;
  // Lines the stage adds, from nowhere: handler lines, empty lines.
  bool adds = false;
  // Lines it leaves out.
  bool drops = false;
};

void PrintTo(const StageMapCase& stageCase, std::ostream* out) { *out << stageCase.name; }

const std::string kForm = Crlf({
    "VERSION 5.00",
    "Begin VB.Form frmOrders",
    "   Caption         =   \"Orders\"",
    "End",
    "Attribute VB_Name = \"frmOrders\"",
    "Option Explicit",
    "",
    "Private mTotal As Currency",
    "Private mUnused As Long",
    "Public Shared As String",
    "Public OnlyHere As Long",
    "",
    "Private Sub Form_Load()",
    "\tDim i As Integer, s$",
    "\tDim lCount As Long: lCount = 0",
    "\tFor i = 1 To 3",
    "\t\tmTotal = mTotal + i",
    "\tNext",
    "    Caption = \"Orders\" & mTotal & OnlyHere",
    "End Sub",
    "",
    "Private Function Helper(ByVal n As Long) As Long",
    "    Dim unusedDim As Long",
    "    Helper = n * 2",
    "End Function",
    "",
    "Public Property Get Total() As Currency",
    "Attribute Total.VB_UserMemId = 0",
    "    If mTotal > 0 Then",
    "        Total = mTotal",
    "    End If",
    "End Property",
});

Mapped Dim(std::string_view text, bool remove) {
  const std::vector<std::string> objects{"frmOrders"};
  NoEvents events;
  AnalysisResult result = SearchDimText(text, InputFor("frmOrders.frm", objects, remove), events);
  return {result.text, result.map};
}

Mapped Private(std::string_view text, bool remove) {
  const std::vector<std::string> objects{"frmOrders"};
  NoEvents events;
  auto result = SearchPrivateText(text, InputFor("frmOrders.frm", objects, remove), events);
  return {result->text, result->map};
}

Mapped Public(std::string_view text, bool remove) {
  const std::vector<std::string> objects{"frmOrders"};
  NoEvents events;
  NoOtherModules others;
  auto result = SearchPublicText(text, InputFor("frmOrders.frm", objects, remove), others, events);
  return {result->text, result->map};
}

Mapped Format(std::string_view text) {
  Mapped mapped;
  NoEvents events;
  mapped.text = FormatText(text, events, &mapped.map);
  return mapped;
}

Mapped Handlers(std::string_view text, const HandlerTemplate& handler) {
  Mapped mapped;
  NoEvents events;
  mapped.text = InsertErrorHandlers(text, "frmOrders.frm", handler, events, &mapped.map);
  return mapped;
}

class StageMaps : public ::testing::TestWithParam<StageMapCase> {};

TEST_P(StageMaps, EveryLineComesFromWhereTheMapSays) {
  const StageMapCase& stageCase = GetParam();
  const std::vector<std::string> before = LinesOf(kForm);
  const Mapped out = stageCase.stage(kForm);
  const std::vector<std::string> after = LinesOf(out.text);
  ASSERT_EQ(out.map.size(), after.size());
  ASSERT_EQ(CountLines(out.text), static_cast<int>(after.size()));
  std::vector<bool> kept(before.size(), false);
  int added = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const LineSpan span = out.map[i];
    if (!span.Known()) {
      ++added;
      continue;
    }
    ASSERT_EQ(span.first, span.last) << "line " << i;
    ASSERT_LT(span.first, static_cast<int>(before.size()));
    EXPECT_EQ(Content(after[i]), Content(before[static_cast<std::size_t>(span.first)]))
        << "line " << i + 1 << " of the output";
    EXPECT_FALSE(kept[static_cast<std::size_t>(span.first)]) << "input line taken twice";
    kept[static_cast<std::size_t>(span.first)] = true;
  }
  EXPECT_EQ(added > 0, stageCase.adds);
  const bool dropped = std::count(kept.begin(), kept.end(), false) > 0 && !before.empty();
  EXPECT_EQ(dropped, stageCase.drops);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StageMaps,
    ::testing::Values(
        StageMapCase{"DimMarked", [](std::string_view t) { return Dim(t, false); }},
        StageMapCase{"DimRemoved", [](std::string_view t) { return Dim(t, true); }, false, true},
        StageMapCase{"PrivateMarked", [](std::string_view t) { return Private(t, false); }},
        StageMapCase{"PrivateRemoved", [](std::string_view t) { return Private(t, true); }, false,
                     true},
        StageMapCase{"PublicMadePrivateAndMarked",
                     [](std::string_view t) { return Public(t, false); }},
        StageMapCase{"PublicRemoved", [](std::string_view t) { return Public(t, true); }, false,
                     true},
        // Empty lines go and come back where the rules put them.
        StageMapCase{"Formatted", Format, true, true},
        StageMapCase{"BoxHandlers", [](std::string_view t) { return Handlers(t, BoxHandler()); },
                     true},
        StageMapCase{"ReraiseHandlers",
                     [](std::string_view t) { return Handlers(t, ReraiseHandler()); }, true}));

}  // namespace
}  // namespace tallowmere
