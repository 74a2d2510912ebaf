/*
 * Decides the members of each planned module: how many public and private subs, functions,
 * properties, variables, constants, user types and Declare statements it has, with their names,
 * parameters, value types and fates. PlanPublicMembers names members through the project-wide
 * NameBook, so public names stay distinct across modules. PlanPrivateMembers builds a module
 * NameBook over the global one and takes every name already planned, so private names avoid both.
 * It gives backing fields only to properties that already exist, so it has to run after
 * PlanPublicMembers. Counts grow with the module's line budget and depend on its kind.
 */
#include "member_plan.h"

#include <array>

#include "vocabulary.h"

namespace tallowmere::gen {
namespace {

// Value-type letters shared by members, parameters and Type fields.
constexpr std::array<char, 5> kValueTypes = {'l', 's', 'b', 'c', 'd'};

// With cross-module use possible: 55% cross-used, 20% local only, 25% unused. Without it: 75%
// local only, 25% unused.
Fate PublicFate(Rng& rng, bool crossPossible) {
  int roll = rng.Below(100);
  if (roll < 55 && crossPossible) return Fate::kCrossUsed;
  if (roll < 75) return Fate::kLocalOnly;
  return Fate::kUnused;
}

// Private members are local only 76% of the time, otherwise unused.
Fate PrivateFate(Rng& rng) { return rng.Chance(76) ? Fate::kLocalOnly : Fate::kUnused; }

Member MakeMember(std::string name, MemberKind kind, bool isPublic, Fate fate, Rng& rng) {
  Member member;
  member.name = std::move(name);
  member.kind = kind;
  member.isPublic = isPublic;
  member.fate = fate;
  // A value type is drawn for every kind of member, which also advances the random sequence.
  member.type = rng.Pick(std::span<const char>(kValueTypes));
  // Only subs and functions get parameters, up to 3.
  if (kind == MemberKind::kSub || kind == MemberKind::kFunction) member.params = MakeParams(rng, 3);
  return member;
}

std::vector<Param> MakeFields(Rng& rng) {
  std::vector<Param> fields;
  NameBook names;
  // A Type gets 2 to 6 fields, with names unique within that Type.
  int count = rng.Between(2, 6);
  for (int i = 0; i < count; ++i) {
    std::string name = names.Unique(rng, [](Rng& r) { return std::string(r.Pick(MemberAttrs())); });
    fields.push_back({name, rng.Pick(std::span<const char>(kValueTypes))});
  }
  return fields;
}

// Splits "name|declaration|call" into the three member fields.
void SplitDeclare(std::string_view text, Member& member) {
  auto first = text.find('|');
  auto second = text.find('|', first + 1);
  member.name = std::string(text.substr(0, first));
  member.declaration = std::string(text.substr(first + 1, second - first - 1));
  member.call = std::string(text.substr(second + 1));
}

struct Counts {
  int subs = 0, functions = 0, properties = 0, variables = 0, constants = 0, types = 0;
};

// How many Public members of each kind a module of this size and kind has.
Counts PublicCounts(const ModulePlan& m, Rng& rng) {
  // Example for a standard module with budget 600: 8–9 subs, 6–7 functions, 1–2 variables, 2–4
  // constants, and a Type on 25%, since 600 > 300.
  const int b = m.budget;
  Counts c;
  switch (m.kind) {
    case ModuleKind::kStandard:
      c.subs = b / 75 + rng.Below(2);
      c.functions = b / 90 + rng.Below(2);
      c.variables = b / 450 + rng.Below(2);
      c.constants = b / 300 + rng.Below(3);
      c.types = b > 300 && rng.Chance(25) ? 1 : 0;
      break;
    case ModuleKind::kClass:
      c.subs = b / 110 + rng.Below(2);
      c.functions = b / 130 + rng.Below(2);
      // Every class has at least one public property.
      c.properties = std::max(1, b / 160);
      c.variables = rng.Chance(30) ? 1 : 0;
      break;
    case ModuleKind::kForm:
      // Forms get no public functions, properties, constants or types.
      c.subs = b / 700 + rng.Below(2);
      c.variables = rng.Chance(25) ? 1 : 0;
      break;
  }
  return c;
}

void AddPublic(ModulePlan& m, Rng& rng, NameBook& global, bool cross, MemberKind kind, int count,
               std::string (*maker)(Rng&)) {
  for (int i = 0; i < count; ++i) {
    std::string name = global.Unique(rng, maker);
    // Each member gets its own fate.
    m.members.push_back(MakeMember(name, kind, true, PublicFate(rng, cross), rng));
  }
}

// An interface gets 2 to 4 subs, all cross-used, and no other members.
void AddInterfaceMembers(ModulePlan& m, Rng& rng, NameBook& global) {
  int count = rng.Between(2, 4);
  for (int i = 0; i < count; ++i) {
    std::string name = global.Unique(rng, ProcedureName);
    m.members.push_back(MakeMember(name, MemberKind::kSub, true, Fate::kCrossUsed, rng));
  }
}

void AddTypes(ModulePlan& m, Rng& rng, NameBook& names, bool isPublic, int count) {
  for (int i = 0; i < count; ++i) {
    // Public types use the cross-capable fates even when cross is false.
    Fate fate = isPublic ? PublicFate(rng, true) : PrivateFate(rng);
    Member type =
        MakeMember(names.Unique(rng, UserTypeName), MemberKind::kType, isPublic, fate, rng);
    type.fields = MakeFields(rng);
    m.members.push_back(std::move(type));
  }
}

}  // namespace

std::vector<Param> MakeParams(Rng& rng, int most) {
  static constexpr std::array<std::string_view, 5> kStems = {"Id", "Key", "Mode", "Value", "Ref"};
  std::vector<Param> params;
  NameBook names;
  // From 0 to most parameters; names are the type letter plus a stem, so 'l' with "Id" gives
  // "lId", unique within the list.
  int count = rng.Below(most + 1);
  for (int i = 0; i < count; ++i) {
    char type = rng.Pick(std::span<const char>(kValueTypes));
    std::string name = names.Unique(
        rng, [&](Rng& r) { return std::string(1, type) + std::string(r.Pick(std::span(kStems))); });
    params.push_back({name, type});
  }
  return params;
}

void PlanPublicMembers(ModulePlan& m, Rng& rng, NameBook& global, bool cross,
                       int& nextPublicDeclare) {
  // Interfaces get only their interface subs.
  if (m.isInterface) return AddInterfaceMembers(m, rng, global);
  if (m.isCollection) return;  // Add, Item, Count... are written as they are
  Counts c = PublicCounts(m, rng);
  AddPublic(m, rng, global, cross, MemberKind::kSub, c.subs, ProcedureName);
  AddPublic(m, rng, global, cross, MemberKind::kFunction, c.functions, ProcedureName);
  AddPublic(m, rng, global, cross, MemberKind::kProperty, c.properties, PropertyName);
  AddPublic(m, rng, global, cross, MemberKind::kVariable, c.variables,
            m.kind == ModuleKind::kStandard ? GlobalVariableName : PropertyName);
  // Constants, types and Declares go only to standard modules.
  if (m.kind != ModuleKind::kStandard) return;
  AddPublic(m, rng, global, cross, MemberKind::kConst, c.constants, ConstantName);
  AddTypes(m, rng, global, true, c.types);
  const auto declares = PublicDeclares();
  // Public Declares are used in list order through the shared index, so each one appears at most
  // once in the project; a standard module gets one 30% of the time while any remain.
  if (rng.Chance(30) && nextPublicDeclare < static_cast<int>(declares.size())) {
    Member declare = MakeMember("", MemberKind::kDeclare, true, PublicFate(rng, cross), rng);
    SplitDeclare(declares[static_cast<std::size_t>(nextPublicDeclare++)], declare);
    global.Take(declare.name);
    m.members.push_back(std::move(declare));
  }
}

void PlanPrivateMembers(ModulePlan& m, Rng& rng, const NameBook& global) {
  if (m.isInterface) return;
  NameBook local(&global);
  for (const Member& member : m.members) local.Take(member.name);
  for (Member& member : m.members) {
    if (member.kind != MemberKind::kProperty) continue;
    // A property's backing field is "m" plus its name, made unique in the module.
    member.backing = local.Unique(rng, [&](Rng&) { return "m" + member.name; });
  }
  const int b = m.budget;
  auto add = [&](MemberKind kind, int count, std::string (*maker)(Rng&)) {
    for (int i = 0; i < count; ++i) {
      m.members.push_back(MakeMember(local.Unique(rng, maker), kind, false, PrivateFate(rng), rng));
    }
  };
  const int procedureLines = m.kind == ModuleKind::kForm ? 95 : 120;
  // Example for a class with budget 600: 5–6 subs, 3–4 functions, 3 variables, 1–2 constants.
  add(MemberKind::kSub, b / procedureLines + rng.Below(2), ProcedureName);
  add(MemberKind::kFunction, b / (procedureLines + 40) + rng.Below(2), ProcedureName);
  add(MemberKind::kVariable, 1 + b / 260, PrivateVariableName);
  add(MemberKind::kConst, b / 380 + rng.Below(2), ConstantName);
  AddTypes(m, rng, local, false, b > 250 && rng.Chance(40) ? 1 : 0);
  if (b > 150 && rng.Chance(45)) {
    const auto declares = PrivateDeclares();
    for (int i = rng.Between(1, 2); i > 0; --i) {
      Member declare = MakeMember("", MemberKind::kDeclare, false, PrivateFate(rng), rng);
      SplitDeclare(rng.Pick(declares), declare);
      // Declares are drawn at random, and one whose name is already taken is dropped.
      if (local.Take(declare.name)) m.members.push_back(std::move(declare));
    }
  }
  for (std::size_t i = 0; i + 1 < m.members.size(); ++i) {
    Member& member = m.members[i];
    if (member.isPublic || member.kind != MemberKind::kVariable) continue;
    // Private variables use the old-style Dim only in standard modules, 12% of the time; 25% are
    // declared with several names.
    member.oldStyleDim = m.kind == ModuleKind::kStandard && rng.Chance(12);
    member.multiName = rng.Chance(25);
  }
}

}  // namespace tallowmere::gen
