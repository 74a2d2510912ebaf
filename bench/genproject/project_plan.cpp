/*
 * Turns PlanOptions into a ProjectPlan that depends only on those options. MakePlan gives each
 * module a kind, name, file entry, seed and table, then spreads the line target over the modules
 * as budgets. It then asks the member planners for Public and then Private members, and finally
 * links classes to interfaces and cross-used members to the modules that use them. Every draw
 * comes from one Rng seeded from the options, in a fixed order, so moving any step changes
 * everything drawn after it. One NameBook, seeded with the project name, is shared by naming and
 * both member planners.
 */
#include "project_plan.h"

#include <algorithm>

#include "member_plan.h"
#include "vocabulary.h"

namespace tallowmere::gen {
namespace {

constexpr int kMaxModuleLines = 20000;  // whole-module tables stop at 32767 rows

// Index 0 is always standard, since it becomes modMain, and index 1 is always a form. Later
// indices roll 0..99, so 42 in 100 are standard, 30 are classes (rolls 42..71) and 28 are forms.
ModuleKind KindOf(int index, Rng& rng) {
  if (index == 0) return ModuleKind::kStandard;
  if (index == 1) return ModuleKind::kForm;
  int roll = rng.Below(100);
  if (roll < 42) return ModuleKind::kStandard;
  if (roll < 72) return ModuleKind::kClass;
  return ModuleKind::kForm;
}

// Interfaces read I + noun + role, such as IOrderSink. Other modules take a kind prefix and a
// noun, plus a qualifier half the time, such as CStockCache or frmTax.
std::string ModuleName(ModuleKind kind, Rng& rng, NameBook& global, bool isInterface) {
  return global.Unique(rng, [&](Rng& r) {
    std::string noun(r.Pick(Nouns()));
    if (isInterface) {
      static constexpr std::string_view kRoles[] = {"Source", "Target", "View", "Sink"};
      return "I" + noun + std::string(r.Pick(std::span<const std::string_view>(kRoles)));
    }
    std::string tail = r.Chance(50) ? std::string(r.Pick(Qualifiers())) : "";
    switch (kind) {
      case ModuleKind::kStandard:
        return "mod" + noun + tail;
      case ModuleKind::kClass:
        return "C" + noun + tail;
      case ModuleKind::kForm:
        break;
    }
    return "frm" + noun + tail;
  });
}

const char* Extension(ModuleKind kind) {
  switch (kind) {
    case ModuleKind::kStandard:
      return ".bas";
    case ModuleKind::kClass:
      return ".cls";
    case ModuleKind::kForm:
      break;
  }
  return ".frm";
}

// modMain is fixed rather than drawn, so it is registered in the name book by hand. Only standard
// modules other than main can land in the Common folder, 15 in 100 of them.
void NameModule(ModulePlan& m, int index, Rng& rng, NameBook& global) {
  m.isMain = index == 0;
  m.name = m.isMain ? "modMain" : ModuleName(m.kind, rng, global, m.isInterface);
  if (m.isMain) global.Take(m.name);
  m.fileName = m.name + Extension(m.kind);
  // Shared code often lives in a folder of its own.
  m.entry = m.kind == ModuleKind::kStandard && !m.isMain && rng.Chance(15) ? "Common\\" + m.fileName
                                                                           : m.fileName;
}

// Interfaces get a flat 40 lines each, and the rest of the target is shared by random weights of
// 35..165. Example: 10,000 lines, no interfaces and weights 50, 100, 50 give 2,500, 5,000 and
// 2,500. Each share is clamped to 30..kMaxModuleLines, so the budgets need not add up to the
// target.
void SetBudgets(std::vector<ModulePlan>& modules, long long lines, Rng& rng) {
  std::vector<int> weights;
  long long sum = 0;
  for (const ModulePlan& m : modules) {
    weights.push_back(m.isInterface ? 0 : rng.Between(35, 165));
    sum += weights.back();
  }
  long long interfaceLines = 0;
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (modules[i].isInterface) {
      modules[i].budget = 40;
      interfaceLines += 40;
    }
  }
  // Never negative: when interfaces alone exceed the target, every other module falls to the
  // 30-line floor.
  const long long rest = std::max(0LL, lines - interfaceLines);
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (modules[i].isInterface) continue;
    // sum is 0 only when every module is an interface, and then this line is never reached; the
    // guard keeps the division safe from zero.
    long long share = sum == 0 ? 0 : rest * weights[i] / sum;
    modules[i].budget = static_cast<int>(std::clamp(share, 30LL, (long long)kMaxModuleLines));
  }
}

// Makes 4..9 column draws, 60 in 100 of them built on the table's own noun. A repeated name is
// dropped, so a table can end with fewer columns than draws.
void ChooseTable(ModulePlan& m, Rng& rng) {
  std::string noun(rng.Pick(Nouns()));
  m.table = "tbl" + noun;
  int count = rng.Between(4, 9);
  for (int i = 0; i < count; ++i) {
    std::string column = ColumnName(rng, rng.Chance(60) ? noun : rng.Pick(Nouns()));
    if (std::find(m.columns.begin(), m.columns.end(), column) == m.columns.end()) {
      m.columns.push_back(column);
    }
  }
}

// Classes that implement each interface: one to three.
void ChooseImplementers(std::vector<ModulePlan>& modules, Rng& rng) {
  // Only plain classes qualify. Shuffling them and handing them out in order gives each class at
  // most one interface; once the list runs out, later interfaces get none.
  std::vector<int> classes;
  for (int i = 0; i < static_cast<int>(modules.size()); ++i) {
    const ModulePlan& m = modules[static_cast<std::size_t>(i)];
    if (m.kind == ModuleKind::kClass && !m.isInterface && !m.isCollection) classes.push_back(i);
  }
  rng.Shuffle(classes);
  std::size_t next = 0;
  for (int i = 0; i < static_cast<int>(modules.size()); ++i) {
    if (!modules[static_cast<std::size_t>(i)].isInterface) continue;
    for (int n = rng.Between(1, 3); n > 0 && next < classes.size(); --n) {
      // implements holds the interface's module index.
      modules[static_cast<std::size_t>(classes[next++])].implements = i;
    }
  }
}

// Every cross-used Public member gets one to three modules that use it.
void ChooseConsumers(std::vector<ModulePlan>& modules, Rng& rng) {
  const int count = static_cast<int>(modules.size());
  for (int owner = 0; owner < count; ++owner) {
    ModulePlan& m = modules[static_cast<std::size_t>(owner)];
    if (m.isInterface) continue;
    for (int d = 0; d < static_cast<int>(m.members.size()); ++d) {
      Member& member = m.members[static_cast<std::size_t>(d)];
      if (!member.isPublic || member.fate != Fate::kCrossUsed) continue;
      for (int n = rng.Between(1, 3); n > 0; --n) {
        // A draw that hits the owner or an interface is skipped rather than redrawn, and one
        // consumer can be drawn twice and then recorded twice. So one to three draws yield zero to
        // three entries.
        int consumer = rng.Below(count);
        if (consumer == owner || modules[static_cast<std::size_t>(consumer)].isInterface) continue;
        member.consumers.push_back(consumer);
        // incoming mirrors consumers from the consumer's side, as owner module plus member index.
        modules[static_cast<std::size_t>(consumer)].incoming.push_back({owner, d});
      }
      // In a one-module project every draw hits the owner, so each such member ends local only.
      if (member.consumers.empty()) member.fate = Fate::kLocalOnly;
    }
  }
}

}  // namespace

// Letters not listed, such as v, fall through to Variant.
const char* TypeName(char type) {
  switch (type) {
    case 'l':
      return "Long";
    case 's':
      return "String";
    case 'b':
      return "Boolean";
    case 'c':
      return "Currency";
    case 'd':
      return "Date";
    case 'r':
      return "ADODB.Recordset";
    case 'k':
      return "Collection";
    case 'i':
      return "Integer";
    default:
      break;
  }
  return "Variant";
}

ProjectPlan MakePlan(const PlanOptions& options) {
  Rng rng(options.seed);
  ProjectPlan plan;
  plan.name = options.name;
  // Forces at least one module, so index 0 and modMain always exist.
  const int count = std::max(1, options.modules);
  plan.modules.resize(static_cast<std::size_t>(count));
  NameBook global;
  global.Take(plan.name);
  // One interface per 40 modules, starting at index 2: 100 modules give interfaces at indices 2
  // and 3, and fewer than 40 give none.
  const int interfaces = count / 40;
  for (int i = 0; i < count; ++i) {
    ModulePlan& m = plan.modules[static_cast<std::size_t>(i)];
    m.kind = count < 2 ? ModuleKind::kStandard : KindOf(i, rng);
    m.isInterface = i >= 2 && i < 2 + interfaces;
    if (m.isInterface) m.kind = ModuleKind::kClass;
    // Only plain classes reach the Chance draw, because && stops early; 6 in 100 of them become
    // collections.
    m.isCollection = m.kind == ModuleKind::kClass && !m.isInterface && rng.Chance(6);
    NameModule(m, i, rng, global);
    m.seed = rng.Next();
    ChooseTable(m, rng);
  }
  // Runs after the loop because budgets depend on which modules are interfaces.
  SetBudgets(plan.modules, options.lines, rng);
  int nextPublicDeclare = 0;
  for (ModulePlan& m : plan.modules) {
    PlanPublicMembers(m, rng, global, count > 1, nextPublicDeclare);
  }
  for (ModulePlan& m : plan.modules) PlanPrivateMembers(m, rng, global);
  // Linking comes last: implementers need the collection flags, and consumers need the planned
  // members and their fates.
  ChooseImplementers(plan.modules, rng);
  ChooseConsumers(plan.modules, rng);
  return plan;
}

}  // namespace tallowmere::gen
