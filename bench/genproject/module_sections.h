#pragma once

#include <string>
#include <vector>

#include "project_plan.h"
#include "rng.h"

namespace tallowmere::gen {

// The lines before the code: a class's header block, the attributes, and
// Option Explicit (the form's designer comes from MakeDesigner).
void WriteAttributes(const ModulePlan& module, std::vector<std::string>& out);

// The declarations section: constants, Types, Declares, Enums and the
// module-level variables, with a comment now and then.
void WriteDeclarations(const ProjectPlan& project, const ModulePlan& module, Rng& rng,
                       std::vector<std::string>& out);

// A constant's value as a literal of its type.
std::string Literal(char type, Rng& rng);

}  // namespace tallowmere::gen
