// The error handler as a template: the parser that refuses a malformed one
// by its line, the built-in handlers, and the choice of handler per kind of
// module that the model holds.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "core/base/builtin_handlers.h"
#include "core/base/handler_template.h"
#include "core/form/frm_tallowmere.h"
#include "core/project_run/handler_choice.h"
#include "core/steps/error_handlers_step.h"
#include "core/transform/write_error_handlers.h"
#include "transform_helpers.h"
#include "support/form_run.h"

namespace tallowmere {
namespace {

using testing_transform::Crlf;
using testing_transform::WorkingFolder;

HandlerTemplate Parsed(std::string_view text) {
  auto parsed = ParseHandlerTemplate(text);
  if (const auto* problem = std::get_if<TemplateProblem>(&parsed)) {
    ADD_FAILURE() << "refused at line " << problem->line << ": " << problem->text;
    return {};
  }
  return std::get<HandlerTemplate>(parsed);
}

// Inserts the handler and checks that a second pass over the result adds
// nothing: the template's on-error line marks the procedure as handled.
std::string Insert(const std::string& text, std::string_view fileName,
                   const HandlerTemplate& handler) {
  const std::string once = InsertErrorHandlers(text, fileName, handler);
  EXPECT_EQ(InsertErrorHandlers(once, fileName, handler), once) << "a second pass changed it";
  return once;
}

// --- a team's template ------------------------------------------------------------

// Indented lines, a label of the team's own, a comment, braces that are no
// placeholder, a line break inside a line and LF line ends.
constexpr std::string_view kTeamTemplate =
    "    On Error GoTo ErrorHandler ' {kind} {name}\n"
    "{code}\n"
    "    Exit {kind}\n"
    "ErrorHandler:\n"
    "    LogError \"{module}\", \"{name}\", \"{00020400-0000}\"{crlf}    Resume Next\n";

TEST(HandlerTemplate, TeamTemplateGoesWhereTheBoxWouldGo) {
  const HandlerTemplate handler = Parsed(kTeamTemplate);
  EXPECT_EQ(Insert(Crlf({"Public Function Total$(ByVal n As Long)", "    Total = n", "End Function"}),
                   "modTax.bas", handler),
            Crlf({"Public Function Total$(ByVal n As Long)",
                  "    On Error GoTo ErrorHandler ' Function Total", "    Total = n",
                  "    Exit Function", "ErrorHandler:",
                  "    LogError \"modTax.bas\", \"Total\", \"{00020400-0000}\"", "    Resume Next",
                  "End Function"}));
}

// The same file with CR LF, CR or LF line ends, with a byte order mark or
// without, and with {crlf} in place of line ends, is the same template.
TEST(HandlerTemplate, LineEndsAndByteOrderMarkDoNotMatter) {
  const HandlerTemplate lf = Parsed("x\nOn Error GoTo E\n{code}\nExit {kind}\nE:\n");
  EXPECT_EQ(Parsed("x\r\nOn Error GoTo E\r{code}\r\nExit {kind}\nE:"), lf);
  EXPECT_EQ(Parsed("\xEF\xBB\xBFx{crlf}On Error GoTo E\n{code}\nExit {kind}{crlf}E:\n"), lf);
}

TEST(HandlerTemplate, ProblemMessageNamesTheFileAndLine) {
  EXPECT_EQ(TemplateProblemMessage("team.txt", {3, "unknown placeholder {nmae}"}),
            "team.txt:3: unknown placeholder {nmae}");
  EXPECT_EQ(TemplateProblemMessage("team.txt", {0, "no {code} line"}), "team.txt: no {code} line");
}

struct MalformedCase {
  const char* name;
  const char* text;
  int line;
  const char* says;  // a part of the message
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedTemplate : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTemplate, IsRefusedAtItsLine) {
  const auto parsed = ParseHandlerTemplate(GetParam().text);
  const auto* problem = std::get_if<TemplateProblem>(&parsed);
  ASSERT_NE(problem, nullptr) << "accepted";
  EXPECT_EQ(problem->line, GetParam().line) << problem->text;
  EXPECT_NE(problem->text.find(GetParam().says), std::string::npos) << problem->text;
}

INSTANTIATE_TEST_SUITE_P(
    HandlerTemplate, MalformedTemplate,
    ::testing::Values(
        MalformedCase{"UnknownPlaceholder",
                      "On Error GoTo E\n{code}\nExit {kind}\nE:\nMsgBox \"{nmae}\"\n", 5,
                      "unknown placeholder {nmae}"},
        // Placeholders are written in lower case.
        MalformedCase{"PlaceholderInCapitals", "On Error GoTo {Name}_E\n{code}\n", 1,
                      "unknown placeholder {Name}"},
        // {crlf} cuts a line, but the message counts the lines of the file.
        MalformedCase{"UnknownAfterALineBreakPlaceholder",
                      "On Error GoTo E\n{code}\nExit {kind}{crlf}E:{crlf}{modul}\n", 3,
                      "unknown placeholder {modul}"},
        MalformedCase{"NoLabel", "\nOn Error GoTo {name}_Error\n{code}\nExit {kind}\nMsgBox 1\n",
                      2, "On Error GoTo {name}_Error has no label"},
        MalformedCase{"LabelAboveTheCode", "E:\nOn Error GoTo E\n{code}\nExit {kind}\n", 2,
                      "has no label"},
        MalformedCase{"LabelOfAnotherName", "On Error GoTo {name}_Error\n{code}\nExit {kind}\n"
                                            "{name}_Err:\n",
                      1, "has no label"},
        MalformedCase{"NoExitBeforeTheLabel", "On Error GoTo E\n{code}\nE:\nExit {kind}\n", 3,
                      "no Exit {kind} line"},
        // A fixed Exit Sub is code VB refuses in a Function.
        MalformedCase{"FixedExit", "On Error GoTo E\n{code}\nExit Sub\nE:\n", 4,
                      "no Exit {kind} line"},
        MalformedCase{"NoOnError", "' handled\n{code}\nExit {kind}\nE:\n", 2,
                      "no On Error GoTo line"},
        MalformedCase{"ResumeNextIsNoJump", "On Error Resume Next\n{code}\nExit {kind}\nE:\n", 2,
                      "no On Error GoTo line"},
        MalformedCase{"NoCode", "On Error GoTo E\nExit {kind}\nE:\n", 0, "no {code} line"},
        MalformedCase{"Empty", "", 0, "no {code} line"},
        MalformedCase{"CodeTwice", "On Error GoTo E\n{code}\n{code}\nExit {kind}\nE:\n", 3,
                      "a second {code} line"},
        MalformedCase{"CodeWithText", "On Error GoTo E\n{code} ' here\nExit {kind}\nE:\n", 2,
                      "{code} stands on a line of its own"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the built-in handlers ----------------------------------------------------------

// A class method raises its errors for the caller: the handler gives them
// back with their number and description, and the way they took.
TEST(BuiltInHandlers, ReraiseGivesTheErrorBackToTheCaller) {
  EXPECT_EQ(
      Insert(Crlf({"Public Property Get [Select](ByVal i As Long) As Long",
                   "Attribute [Select].VB_UserMemId = 0", "    Select = mItems(i)", "End Property"}),
             "CInvoiceLine.cls", ReraiseHandler()),
      Crlf({"Public Property Get [Select](ByVal i As Long) As Long",
            "Attribute [Select].VB_UserMemId = 0", "", "On Error GoTo Select_Error",
            "    Select = mItems(i)", "", "Exit Property", "", "Select_Error:", "",
            "Err.Raise Err.Number, Err.Source & \" > Select (CInvoiceLine.cls)\", Err.Description",
            "", "End Property"}));
}

TEST(BuiltInHandlers, ReraiseLeavesAProcedureWithItsOwnHandlingAlone) {
  const std::string module =
      Crlf({"Public Sub Save()", "    On Error Resume Next", "    Kill mPath", "End Sub"});
  EXPECT_EQ(Insert(module, "CStore.cls", ReraiseHandler()), module);
}

struct ModuleKindCase {
  const char* fileName;
  bool reraises;
};

class ReraiseInClasses : public ::testing::TestWithParam<ModuleKindCase> {};

// Classes and user controls serve a caller; forms, standard modules and the
// other kinds are where the user acts.
TEST_P(ReraiseInClasses, ChoosesByTheModulesKind) {
  HandlerChoice choice;
  choice.kind = HandlerKind::kReraiseInClasses;
  EXPECT_EQ(&choice.For(GetParam().fileName),
            GetParam().reraises ? &ReraiseHandler() : &BoxHandler());
}

INSTANTIATE_TEST_SUITE_P(BuiltInHandlers, ReraiseInClasses,
                         ::testing::Values(ModuleKindCase{"CInvoiceLine.cls", true},
                                           ModuleKindCase{"Gauge.CTL", true},
                                           ModuleKindCase{"modTax.bas", false},
                                           ModuleKindCase{"frmInvoice.frm", false},
                                           ModuleKindCase{"ppgColor.pag", false},
                                           ModuleKindCase{"docStock.dob", false}));

TEST(BuiltInHandlers, KindsByTheirNames) {
  for (HandlerKind kind : {HandlerKind::kBox, HandlerKind::kReraise,
                           HandlerKind::kReraiseInClasses, HandlerKind::kTemplate}) {
    EXPECT_EQ(HandlerKindNamed(HandlerKindName(kind)), kind);
  }
  EXPECT_EQ(HandlerKindName(HandlerKind::kReraiseInClasses), "reraise-in-classes");
  EXPECT_FALSE(HandlerKindNamed("Box").has_value());
}

// --- the stage takes the model's choice ------------------------------------------------

TEST(WriteErrorHandlers, EachModuleGetsTheHandlerTheChoiceGivesItsKind) {
  SilentFrontEnd view;
  FrmTallowmere w(view);
  WorkingFolder folder(w);
  const std::string procedure = Crlf({"Public Sub Post()", "    n = n + 1", "End Sub"});
  folder.Write("modTax.bas", procedure);
  folder.Write("CInvoiceLine.cls", procedure);
  w.errorHandlers.kind = HandlerKind::kReraiseInClasses;
  const auto bas = WriteErrorHandlers(testing::FormRun(w), "modTax.bas");
  const auto cls = WriteErrorHandlers(testing::FormRun(w), "CInvoiceLine.cls");
  ASSERT_TRUE(bas.has_value() && cls.has_value());
  EXPECT_EQ(*bas, InsertErrorHandlers(procedure, "modTax.bas"));
  EXPECT_NE(bas->find("MsgBox \"Error \""), std::string::npos);
  EXPECT_EQ(*cls, InsertErrorHandlers(procedure, "CInvoiceLine.cls", ReraiseHandler()));
  EXPECT_NE(cls->find("Err.Raise Err.Number, "), std::string::npos);

  w.errorHandlers.kind = HandlerKind::kTemplate;
  w.errorHandlers.fromFile = Parsed(kTeamTemplate);
  EXPECT_EQ(WriteErrorHandlers(testing::FormRun(w), "modTax.bas"),
            InsertErrorHandlers(procedure, "modTax.bas", w.errorHandlers.fromFile));
}

}  // namespace
}  // namespace tallowmere
