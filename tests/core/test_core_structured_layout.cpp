/*
 * Checks the structured layout of the code formatter. Each parameterised case gives module lines
 * as read and as they should be written, and the formatter must produce the written form and give
 * an already laid-out text back unchanged. Structured runs FormatText with a NoEvents receiver,
 * and Format adds the check that formatting its own output again changes nothing, so every case
 * passes through both. A further test walks the fixture and example folders and applies that same
 * fixed-point check to each module file found. The last test pins the exact names the layouts are
 * parsed from and printed as.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/code_layout.h"
#include "core/stage_api/stage_events.h"
#include "core/transform/code_formatter.h"
#include "transform_helpers.h"

namespace tallowmere {
namespace {

using testing_transform::Crlf;
using testing_transform::LayoutCase;
using Lines = std::vector<std::string>;

constexpr const char* kNameLine = "Attribute VB_Name = \"M\"";

// Passes a NoEvents object as the event receiver, so the returned text alone is what each test
// judges.
std::string Structured(std::string_view text) {
  NoEvents events;
  return FormatText(text, CodeLayout::kStructured, events);
}

// Formats and checks that formatting the result again changes nothing.
std::string Format(const std::string& text) {
  // The second pass is compared with the first, so a case passes only if the layout is a fixed
  // point. EXPECT_EQ does not stop the test, so the first result is still returned for the
  // caller's own comparison.
  const std::string once = Structured(text);
  EXPECT_EQ(Structured(once), once) << "formatting its own output changed it";
  return once;
}

// Each LayoutCase supplies ReadText, the input, and WrittenText, the expected output; the cases
// come from the helpers in transform_helpers.h.
class StructuredLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StructuredLayoutTest, IndentsByTheBlocks) {
  // Format already checks the fixed point; this line adds that the output equals the expected
  // lines.
  EXPECT_EQ(Format(GetParam().ReadText()), GetParam().WrittenText());
  // Laid out so already, it comes back as it is.
  EXPECT_EQ(Structured(GetParam().WrittenText()), GetParam().WrittenText());
}

// Each LayoutCase holds a name, the lines as read and the lines expected, at four spaces per block
// level; LayoutCaseName turns the name into the test name. Worked from the Select case: Select
// Case at level one gets 4 spaces, its Case lines stay at 4 and their statements go to 8. A nested
// Select under Case Else therefore starts at 8, and its statements go to 12.
INSTANTIATE_TEST_SUITE_P(
    Layout, StructuredLayoutTest,
    ::testing::Values(
        LayoutCase{"ElseAndElseIfAtTheLevelOfTheirIf",
                   {"Sub S()", "If a Then", "b = 1", "ElseIf c Then", "b = 2", "Else ' rest",
                    "If d Then b = 3 Else b = 4", "End If", "End Sub"},
                   {"Sub S()", "    If a Then", "        b = 1", "    ElseIf c Then",
                    "        b = 2", "    Else ' rest", "        If d Then b = 3 Else b = 4",
                    "    End If", "End Sub"}},
        LayoutCase{"CaseAtTheLevelOfItsSelectAndItsLinesDeeper",
                   {"Function F(k) As Long", "Select Case k", "Case 1", "F = 1", "Case Is > 9",
                    "' large", "F = 9", "Case Else", "Select Case k Mod 2", "Case 0",
                    "F = 0", "End Select", "End Select", "End Function"},
                   {"Function F(k) As Long", "    Select Case k", "    Case 1", "        F = 1",
                    "    Case Is > 9", "        ' large", "        F = 9", "    Case Else",
                    "        Select Case k Mod 2", "        Case 0", "            F = 0",
                    "        End Select", "    End Select", "End Function"}},
        LayoutCase{"DeclarationsAtTheBodysLevelLabelsInColumnOne",
                   {"Private Sub S()", "Dim i As Long", "  Static n As Long",
                    "On Error GoTo S_Error", "For i = 1 To 2", "Do", "n = n + i",
                    "Loop Until n > 3", "Next i", "Exit Sub", "    S_Error:",
                    "MsgBox Err.Description", "End Sub"},
                   {"Private Sub S()", "    Dim i As Long", "    Static n As Long",
                    "    On Error GoTo S_Error", "    For i = 1 To 2", "        Do",
                    "            n = n + i", "        Loop Until n > 3", "    Next i",
                    "    Exit Sub", "S_Error:", "    MsgBox Err.Description", "End Sub"}},
        // Empty lines stay where they were written, a run of them as one.
        LayoutCase{"EmptyLinesAsWritten",
                   {"Option Explicit", "", "", "Private mA As Long", "Sub S()", "   ",
                    "x = 1", "", "", "", "y = 2", "End Sub", "", "Sub T()", "End Sub"},
                   {"Option Explicit", "", "Private mA As Long", "Sub S()", "", "    x = 1",
                    "", "    y = 2", "End Sub", "", "Sub T()", "End Sub"}},
        LayoutCase{"CommentsAtTheLevelOfTheirCode",
                   {"Sub S()", "' first", "With o", "  ' inside", ".Caption = 1", "End With",
                    "While x", "Wend", "End Sub", "  ' after"},
                   {"Sub S()", "    ' first", "    With o", "        ' inside",
                    "        .Caption = 1", "    End With", "    While x", "    Wend", "End Sub",
                    "' after"}},
        // A continued statement's lines move with its first one.
        LayoutCase{"ContinuedLinesMoveWithTheirStatement",
                   {"Sub S()", "If a Then", "s = \"SELECT Name \" & _",
                    "      \"FROM Customers\"", "End If", "End Sub"},
                   {"Sub S()", "    If a Then", "        s = \"SELECT Name \" & _",
                    "              \"FROM Customers\"", "    End If", "End Sub"}},
        LayoutCase{"TypeAndEnumBodiesAndModuleLines",
                   {"  Const A = 1", "Private Type T", "Next As Long", "End Type",
                    "Public Enum E", "eOne", "  End Enum", "  #If DEBUG_BUILD Then",
                    "Sub S()", "#If DEBUG_BUILD Then", "Debug.Print 1", "#End If", "End Sub",
                    "#End If"},
                   {"Const A = 1", "Private Type T", "    Next As Long", "End Type",
                    "Public Enum E", "    eOne", "End Enum", "#If DEBUG_BUILD Then", "Sub S()",
                    "    #If DEBUG_BUILD Then", "    Debug.Print 1", "    #End If", "End Sub",
                    "#End If"}},
        // A closer without its block closes nothing; "Next j, i" closes two.
        LayoutCase{"UnbalancedAndDoubleClosers",
                   {"Sub S()", "End If", "For i = 1 To 2", "For j = 1 To 2", "x = i * j",
                    "Next j, i", "y = 1", "End Sub"},
                   {"Sub S()", "    End If", "    For i = 1 To 2", "        For j = 1 To 2",
                    "            x = i * j", "    Next j, i", "    y = 1", "End Sub"}}),
    testing_transform::LayoutCaseName);

// Designer lines (VERSION, Begin/End with an empty line inside) and an Attribute line inside a
// Property are already in their expected form. They must come back byte for byte, CR LF ends
// included.
TEST(StructuredLayout, DesignerAndMemberAttributesStayAsTheyAre) {
  const std::string text =
      Crlf({"VERSION 5.00", "Begin VB.Form frmMain ", "", "End",
            "Attribute VB_Name = \"frmMain\"", "Public Property Get Item() As Long",
            "Attribute Item.VB_UserMemId = 0", "    Item = 1", "End Property"});
  // Format compares its second pass with its first, and this line compares the first with the
  // input, so neither pass may move a byte.
  EXPECT_EQ(Format(text), text);
}

// Every module of the fixtures and the example: formatting what the
// formatter wrote changes nothing.
TEST(StructuredLayout, FormattingItsOwnOutputChangesNoModule) {
  namespace fs = std::filesystem;
  // Counts the module files checked so that the test fails, rather than passes, when the walk
  // finds none.
  int modules = 0;
  // Both roots are walked with every subfolder; their paths come from the TALLOWMERE_FIXTURES_DIR
  // and TALLOWMERE_SOURCE_DIR macros.
  for (const fs::path& root :
       {fs::path(TALLOWMERE_FIXTURES_DIR), fs::path(TALLOWMERE_SOURCE_DIR) / "examples"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string extension = entry.path().extension().string();
      // A non-empty extension always begins with its dot. Every entry in the joined list is a dot
      // and three letters, and dots appear only at entry starts, so a four-character extension is
      // found only as a whole entry. The size check keeps a shorter one such as ".ba" from
      // matching the start of an entry. The lookup is case sensitive.
      if (!entry.is_regular_file() || extension.size() != 4 ||
          std::string_view(".bas.cls.frm.ctl.pag.dob.Dsr").find(extension) == std::string::npos) {
        continue;
      }
      // Puts the file's path on any failure reported in this iteration.
      SCOPED_TRACE(entry.path().string());
      // The file itself is never compared with the first pass; only the second pass must change
      // nothing.
      const std::string once = Structured(testing::ReadFile(entry.path()));
      EXPECT_EQ(Structured(once), once);
      ++modules;
    }
  }
  EXPECT_GT(modules, 0) << "no module found";
}

// ParseCodeLayout matches names exactly, so a capitalised name gives std::nullopt. CodeLayoutName
// gives back the lower-case name.
TEST(CodeLayout, NamesAndTheirLayouts) {
  EXPECT_EQ(ParseCodeLayout("classic"), CodeLayout::kClassic);
  EXPECT_EQ(ParseCodeLayout("structured"), CodeLayout::kStructured);
  EXPECT_EQ(ParseCodeLayout("Structured"), std::nullopt);
  EXPECT_EQ(CodeLayoutName(CodeLayout::kStructured), "structured");
}

}  // namespace
}  // namespace tallowmere
