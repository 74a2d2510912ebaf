#pragma once

#include <string>
#include <vector>

#include "project_plan.h"
#include "rng.h"

namespace tallowmere::gen {

// A use of a member that a procedure must contain.
struct Reference {
  int owner = 0;   // module index
  int member = 0;  // index in the owner's members
};

// What the code of one module may refer to besides its procedure's locals.
struct ModuleScope {
  const ProjectPlan& project;
  int module;
  std::string connection;  // the module's connection variable, empty when none
};

struct ProcedureSpec {
  std::vector<std::string> header;  // one line, or several joined by continuation
  std::string end;                  // "End Sub", "End Function", "End Property"
  std::string exitWord;             // "Sub", "Function", "Property"
  std::string name;
  char returnType = 0;  // a Function or Property Get assigns its name
  std::vector<Param> params;
  std::vector<std::string> top;      // fixed statements at the start of the body
  std::vector<std::string> bottom;   // fixed statements at the end of the body
  std::vector<std::string> statics;  // Static declarations, after the Dim block
  std::vector<Reference> references;
  int lines = 10;     // the procedure's whole length to aim at
  bool bare = false;  // only the fixed statements: no generated body
};

// Writes one procedure: header, Dim block (used and unused locals), a body of
// nested blocks and statements that makes every reference, the end line.
void WriteProcedure(const ModuleScope& scope, const ProcedureSpec& spec, Rng& rng,
                    std::vector<std::string>& out);

// The statement that uses a member, as code of the scope's module would
// write it (qualified by object or form name when the owner is another
// module). Extra lines (a Dim'd object, its Set) come from the writer.
std::string ReferenceTemplate(const ModuleScope& scope, const Reference& reference, Rng& rng);

}  // namespace tallowmere::gen
