#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tallowmere::gen {

enum class ModuleKind { kStandard, kClass, kForm };

enum class MemberKind { kSub, kFunction, kProperty, kVariable, kConst, kType, kDeclare };

// What the rest of the project does with a member.
enum class Fate {
  kCrossUsed,  // used in other modules (Public only)
  kLocalOnly,  // used in its own module only
  kUnused,     // used nowhere
};

// Value types by the letter that starts a local of that type, as VB6
// programmers named them: l Long, s String, b Boolean, c Currency, d Date,
// v Variant, r Recordset, k Collection.
struct Param {
  std::string name;
  char type = 'l';
};

struct Member {
  std::string name;
  MemberKind kind = MemberKind::kSub;
  bool isPublic = false;
  Fate fate = Fate::kLocalOnly;
  char type = 'l';             // of a variable, constant, function or property
  std::vector<Param> params;   // of a procedure
  std::vector<Param> fields;   // of a Type
  std::string declaration;     // of a Declare: the text after the scope word
  std::string call;            // of a Declare: how it is called
  std::string backing;         // of a property: the private variable behind it
  std::vector<int> consumers;  // modules that use a cross-used member
  bool oldStyleDim = false;    // a module-level variable written with Dim
  bool multiName = false;      // shares its line with the next variable
};

// One use of a Public member that another module must make.
struct UseRef {
  int owner = 0;   // module index
  int member = 0;  // index in the owner's members
};

struct ModulePlan {
  ModuleKind kind = ModuleKind::kStandard;
  std::string name;      // VB_Name
  std::string entry;     // as the project file lists it, folder included
  std::string fileName;  // bare
  int budget = 0;        // lines to write
  std::uint64_t seed = 0;
  bool isMain = false;        // holds Sub Main
  bool isInterface = false;   // a class of empty Public procedures
  bool isCollection = false;  // a collection class with Add, Item, Count...
  int implements = -1;        // the interface class it implements
  std::vector<Member> members;
  std::vector<UseRef> incoming;
  std::vector<std::string> columns;  // database columns its queries use
  std::string table;                 // its main table
};

struct ProjectPlan {
  std::string name;
  std::vector<ModulePlan> modules;
};

struct PlanOptions {
  int modules = 10;
  long long lines = 10000;
  std::uint64_t seed = 1;
  std::string name = "Ledger";
};

ProjectPlan MakePlan(const PlanOptions& options);

// The letter of a type and its VB6 name.
const char* TypeName(char type);

}  // namespace tallowmere::gen
