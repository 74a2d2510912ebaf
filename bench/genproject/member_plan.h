#pragma once

#include "name_book.h"
#include "project_plan.h"
#include "rng.h"

namespace tallowmere::gen {

// Chooses a module's Public members and their fates. Names are unique over
// the whole project, so what uses a Public member is exactly what the plan
// says (the usage test of the analyses matches names as words).
// nextPublicDeclare walks the list of API declarations a project shares.
void PlanPublicMembers(ModulePlan& module, Rng& rng, NameBook& global, bool crossPossible,
                       int& nextPublicDeclare);

// Chooses a module's Private members, unique within the module and never
// equal to a Public name of the project.
void PlanPrivateMembers(ModulePlan& module, Rng& rng, const NameBook& global);

// Parameters for a procedure: up to three, named by their type.
std::vector<Param> MakeParams(Rng& rng, int most);

}  // namespace tallowmere::gen
