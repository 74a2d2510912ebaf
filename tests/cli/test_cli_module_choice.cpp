// Which row --module names: the exact spelling, else the one row equal in
// any case; otherwise the message lists the rows to choose from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/project/module_choice.h"

namespace tallowmere {
namespace {

using Rows = std::vector<std::string>;

const Rows kBilling = {"CInvoiceLine.cls", "frmInvoice.frm", "modBilling.bas", "Tools.bas"};

struct ChoiceCase {
  const char* name;
  Rows rows;
  std::string wanted;
  int row;
  std::string problem;
};

void PrintTo(const ChoiceCase& choiceCase, std::ostream* out) { *out << choiceCase.name; }

class ModuleChoiceCases : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ModuleChoiceCases, PickOneRowOrSayWhich) {
  const ModuleChoice choice = ChooseModule(GetParam().rows, GetParam().wanted);
  EXPECT_EQ(choice.row, GetParam().row);
  EXPECT_EQ(choice.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ModuleChoiceCases,
    ::testing::Values(
        ChoiceCase{"Exact", kBilling, "Tools.bas", 3, ""},
        ChoiceCase{"OtherCase", kBilling, "FRMINVOICE.FRM", 1, ""},
        // Windows-1252 letters fold too: "RELATÓRIO.BAS" names "Relatório.bas".
        ChoiceCase{"AccentedLetters", {"Relat\xF3rio.bas"}, "RELAT\xD3RIO.BAS", 0, ""},
        ChoiceCase{"ExactAmongCaseTwins", {"a.bas", "A.bas"}, "A.bas", 1, ""},
        ChoiceCase{"CaseTwins",
                   {"a.bas", "A.bas", "B.bas"},
                   "A.BAS",
                   -1,
                   "A.BAS matches more than one module:\n  a.bas\n  A.bas"},
        ChoiceCase{"NoSuchRow",
                   {"A.bas", "Relat\xF3rio.bas"},
                   "Tools",
                   -1,
                   "the project has no module Tools; its modules are:\n  A.bas\n"
                   "  Relat\xC3\xB3rio.bas"},
        // The name VB shows: the file name without its extension, any case.
        ChoiceCase{"VbName", kBilling, "frminvoice", 1, ""},
        ChoiceCase{"VbNameOfTwoFiles",
                   {"Util.bas", "Util.cls"},
                   "util",
                   -1,
                   "util matches more than one module:\n  Util.bas\n  Util.cls"},
        // A file name wins over another module's name.
        ChoiceCase{"FileNameBeforeVbName", {"A.bas", "A.bas.bas"}, "a.BAS", 0, ""},
        // Rows hold bare names once the project is open.
        ChoiceCase{"WithFolder", kBilling, "..\\Shared\\Tools.bas", -1,
                   "the project has no module ..\\Shared\\Tools.bas; its modules are:\n"
                   "  CInvoiceLine.cls\n  frmInvoice.frm\n  modBilling.bas\n  Tools.bas"},
        ChoiceCase{
            "EmptyProject", {}, "A.bas", -1, "the project has no module A.bas; it lists none"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallowmere
