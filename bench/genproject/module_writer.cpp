/*
 * Builds the complete text of one module from the project plan. WriteModule seeds an Rng from the
 * module's seed and, for a form, starts with the designer's lines; then come the attributes and
 * declarations. Next it gathers ProcedureSpecs in an Assembly: collection boilerplate, event
 * handlers, interface stubs and Main, then the members' own procedures. References are spread over
 * these specs and guards are added. Apart from the first, the specs are shuffled in units, and
 * finally WriteProcedures expands each spec within the module's line budget. Assembly.owners runs
 * parallel to specs; it is what lets a reference avoid its declaring procedure and keeps a
 * property's Get and Let adjacent.
 */
#include "module_writer.h"

#include <algorithm>

#include "form_designer.h"
#include "module_sections.h"
#include "procedure_writer.h"
#include "vocabulary.h"

namespace tallowmere::gen {
namespace {

// A String parameter in an odd position is passed ByRef and all others ByVal: (sA, sB) as Strings
// give "ByVal sA As String, ByRef sB As String".
std::string ParamList(const std::vector<Param>& params) {
  std::string out = "(";
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i) out += ", ";
    out += (params[i].type == 's' && i % 2 ? "ByRef " : "ByVal ") + params[i].name + " As " +
           TypeName(params[i].type);
  }
  return out + ")";
}

// Subs keep returnType 0, so WriteProcedure adds no result assignment for them.
ProcedureSpec Procedure(const std::string& scope, const Member& member, Rng& rng) {
  ProcedureSpec spec;
  const bool function = member.kind == MemberKind::kFunction;
  spec.exitWord = function ? "Function" : "Sub";
  spec.end = "End " + spec.exitWord;
  spec.name = member.name;
  spec.params = member.params;
  spec.returnType = function ? member.type : 0;
  const std::string tail = function ? std::string(" As ") + TypeName(member.type) : "";
  std::string header = scope + " " + spec.exitWord + " " + member.name + ParamList(member.params);
  const auto comma = header.find(", ");
  // A header is split at the first ", " only, which needs at least two parameters. "Public
  // Function F(ByVal a As Long, ByVal b As Long)" becomes "...(ByVal a As Long, _" and "
  // ByVal b As Long) As Long".
  if (comma != std::string::npos && rng.Chance(15)) {
    // A long parameter list continued onto a second line.
    spec.header.push_back(header.substr(0, comma + 1) + " _");
    spec.header.push_back("        " + header.substr(comma + 2) + tail);
  } else {
    spec.header.push_back(header + tail);
  }
  return spec;
}

// Both procedures are bare. Let copies Get, so it shares name, end and exitWord and only its
// header and body statement differ. returnType stays 0 because the Get already assigns its name in
// top.
void PropertyProcedures(const Member& member, std::vector<ProcedureSpec>& specs) {
  const std::string type = TypeName(member.type);
  ProcedureSpec get;
  get.header = {"Public Property Get " + member.name + "() As " + type};
  get.end = "End Property";
  get.exitWord = "Property";
  get.name = member.name;
  get.top = {member.name + " = " + member.backing};
  get.bare = true;
  ProcedureSpec let = get;
  let.header = {"Public Property Let " + member.name + "(ByVal NewValue As " + type + ")"};
  let.top = {member.backing + " = NewValue"};
  specs.push_back(get);
  specs.push_back(let);
}

// A Collection wrapper made only of bare procedures, so these specs get no generated body and take
// no references. Item is marked as the default member and NewEnum as the For Each enumerator.
void CollectionProcedures(std::vector<ProcedureSpec>& specs) {
  auto bare = [&](std::vector<std::string> header, std::string word, std::vector<std::string> top) {
    ProcedureSpec spec;
    spec.header = std::move(header);
    spec.exitWord = word;
    spec.end = "End " + word;
    spec.top = std::move(top);
    spec.bare = true;
    specs.push_back(std::move(spec));
  };
  bare({"Private Sub Class_Initialize()"}, "Sub", {"Set mCol = New Collection"});
  bare({"Private Sub Class_Terminate()"}, "Sub", {"Set mCol = Nothing"});
  bare({"Public Function Add(ByVal vItem As Variant, Optional ByVal sKey As String) As Long"},
       "Function",
       {"If Len(sKey) = 0 Then", "    mCol.Add vItem", "Else", "    mCol.Add vItem, sKey", "End If",
        "Add = mCol.Count"});
  bare({"Public Property Get Item(ByVal vIndex As Variant) As Variant",
        "Attribute Item.VB_UserMemId = 0"},
       "Property", {"Item = mCol(vIndex)"});
  bare({"Public Property Get Count() As Long"}, "Property", {"Count = mCol.Count"});
  bare({"Public Sub Remove(ByVal vIndex As Variant)"}, "Sub", {"mCol.Remove vIndex"});
  bare({"Public Function NewEnum() As IUnknown", "Attribute NewEnum.VB_UserMemId = -4",
        "Attribute NewEnum.VB_MemberFlags = \"40\""},
       "Function", {"Set NewEnum = mCol.[_NewEnum]"});
}

// specs and owners are kept the same length at every stage; WriteModule pads owners with -1 after
// the collection procedures.
struct Assembly {
  std::vector<ProcedureSpec> specs;
  std::vector<int> owners;  // member index a spec declares, -1 for none
};

void MemberProcedures(const ModulePlan& module, Rng& rng, Assembly& a) {
  for (int d = 0; d < static_cast<int>(module.members.size()); ++d) {
    const Member& member = module.members[static_cast<std::size_t>(d)];
    if (member.kind == MemberKind::kProperty) {
      PropertyProcedures(member, a.specs);
      // A property contributes two specs, so its member index is recorded twice.
      a.owners.insert(a.owners.end(), {d, d});
    } else if (member.kind == MemberKind::kSub || member.kind == MemberKind::kFunction) {
      a.specs.push_back(Procedure(member.isPublic ? "Public" : "Private", member, rng));
      // In an interface, every procedure is bare: it has a header and an end line only.
      a.specs.back().bare = module.isInterface;
      a.owners.push_back(d);
    }
  }
}

void EventProcedures(const ProjectPlan& project, const ModulePlan& module,
                     const std::vector<Handler>& handlers, Assembly& a) {
  // These specs declare no member, so their owner is -1 and a member's own-procedure check never
  // matches them.
  auto add = [&](const std::string& header, std::vector<Param> params, std::string name) {
    ProcedureSpec spec;
    spec.header = {header};
    spec.exitWord = "Sub";
    spec.end = "End Sub";
    spec.name = std::move(name);
    spec.params = std::move(params);
    a.specs.push_back(std::move(spec));
    a.owners.push_back(-1);
  };
  for (const Handler& handler : handlers) {
    std::vector<Param> params;
    // Only KeyAscii and Cancel are recognised in a handler's parameter text; both become Integer
    // parameters that the body may use.
    if (handler.params.find("KeyAscii") != std::string::npos) params.push_back({"KeyAscii", 'i'});
    if (handler.params.find("Cancel") != std::string::npos) params.push_back({"Cancel", 'i'});
    add("Private Sub " + handler.name + handler.params, params, handler.name);
  }
  if (module.implements >= 0) {
    const ModulePlan& face = project.modules[static_cast<std::size_t>(module.implements)];
    // Each member of the implemented module gets a Private Sub named Interface_Member with the
    // member's parameters.
    for (const Member& member : face.members) {
      const std::string name = face.name + "_" + member.name;
      add("Private Sub " + name + ParamList(member.params), member.params, name);
    }
  }
  // Main shows the first form in project order. In a project without forms, Main has no fixed
  // statements.
  if (module.isMain) {
    add("Public Sub Main()", {}, "Main");
    for (const ModulePlan& form : project.modules) {
      if (form.kind != ModuleKind::kForm) continue;
      a.specs.back().top.push_back(form.name + ".Show");
      break;
    }
  }
}

// Each use a module must make goes into one of its procedures: never the
// declaring procedure itself when there is another one to take it.
void DistributeReferences(const ModulePlan& module, int index, Rng& rng, Assembly& a) {
  // Only non-bare specs can take references. With none, the references are dropped.
  std::vector<int> open;
  for (int s = 0; s < static_cast<int>(a.specs.size()); ++s) {
    if (!a.specs[static_cast<std::size_t>(s)].bare) open.push_back(s);
  }
  if (open.empty()) return;
  auto place = [&](Reference reference, int ownSpec) {
    int target = rng.Pick(open);
    // Up to four redraws avoid the declaring spec, so with an unlucky Rng a use can still land in
    // its own procedure.
    for (int attempt = 0; attempt < 4 && target == ownSpec && open.size() > 1; ++attempt) {
      target = rng.Pick(open);
    }
    a.specs[static_cast<std::size_t>(target)].references.push_back(reference);
  };
  for (int d = 0; d < static_cast<int>(module.members.size()); ++d) {
    const Member& member = module.members[static_cast<std::size_t>(d)];
    // A kLocalOnly member is always used locally and a kCrossUsed one in 30% of modules; each
    // local use is placed once, or twice with 40% chance.
    const bool local =
        member.fate == Fate::kLocalOnly || (member.fate == Fate::kCrossUsed && rng.Chance(30));
    if (!local) continue;
    auto own = std::find(a.owners.begin(), a.owners.end(), d);
    const int ownSpec = own == a.owners.end() ? -1 : static_cast<int>(own - a.owners.begin());
    for (int n = 1 + (rng.Chance(40) ? 1 : 0); n > 0; --n) place({index, d}, ownSpec);
  }
  // Uses that other modules' plans assign to this module may go into any open spec.
  for (const UseRef& use : module.incoming) place({use.owner, use.member}, -1);
}

// About 5% of non-bare specs get a Static. A name starting with 'b' in a Sub becomes a re-entry
// guard, and a name starting with 'l' becomes a call counter. Any other combination, including a
// 'b' name in a Function, adds nothing.
void AddGuards(Rng& rng, Assembly& a) {
  for (ProcedureSpec& spec : a.specs) {
    if (spec.bare || !rng.Chance(5)) continue;
    const std::string name(rng.Pick(StaticNames()));
    if (spec.exitWord == "Sub" && name[0] == 'b') {
      spec.statics.push_back("    Static " + name + " As Boolean");
      // The guard is inserted before any existing top statements, such as Main's Show, so it runs
      // first.
      spec.top.insert(spec.top.begin(), {"If " + name + " Then Exit Sub", name + " = True"});
      spec.bottom.push_back(name + " = False");
    } else if (name[0] == 'l') {
      spec.statics.push_back("    Static " + name + " As Long");
      spec.top.push_back(name + " = " + name + " + 1");
    }
  }
}

void WriteProcedures(const ProjectPlan& project, int index, Assembly& a, Rng& rng,
                     std::vector<std::string>& lines) {
  const ModulePlan& module = project.modules[static_cast<std::size_t>(index)];
  ModuleScope scope{project, index, module.isInterface ? "" : "mConn"};
  int open = 0;
  // open counts the non-bare specs still to be written. Each of them takes an equal share of the
  // remaining budget.
  for (const ProcedureSpec& spec : a.specs) open += spec.bare ? 0 : 1;
  for (ProcedureSpec& spec : a.specs) {
    lines.push_back("");
    if (!spec.bare) {
      const int left = std::max(0, module.budget - static_cast<int>(lines.size()));
      const int share = left / std::max(1, open--);
      // If the budget is 400, 150 lines are written and 5 specs are open, the share is 50, so the
      // target is 30 to 70 lines and never below 5.
      spec.lines = std::max(5, share * rng.Between(60, 140) / 100);
    }
    WriteProcedure(scope, spec, rng, lines);
  }
}

}  // namespace

ModuleFiles WriteModule(const ProjectPlan& project, int index) {
  const ModulePlan& module = project.modules[static_cast<std::size_t>(index)];
  Rng rng(module.seed);
  ModuleFiles files;
  std::vector<std::string> lines;
  std::vector<Handler> handlers;
  if (module.kind == ModuleKind::kForm) {
    // The designer is limited to 160 or a fifth of the budget, whichever is smaller; its data
    // becomes the module's second file.
    Designer designer = MakeDesigner(module, rng, std::min(160, module.budget / 5));
    lines = std::move(designer.lines);
    handlers = std::move(designer.handlers);
    files.data = std::move(designer.data);
  }
  WriteAttributes(module, lines);
  WriteDeclarations(project, module, rng, lines);

  Assembly a;
  if (module.isCollection) CollectionProcedures(a.specs);
  // This padding is done before any other specs are added, so the collection procedures get owner
  // -1.
  a.owners.resize(a.specs.size(), -1);
  EventProcedures(project, module, handlers, a);
  MemberProcedures(module, rng, a);
  // Interfaces get no references because all their specs are bare.
  if (!module.isInterface) DistributeReferences(module, index, rng, a);
  AddGuards(rng, a);
  // Form_Load first, as the designer adds it; the rest in any order, but a
  // property's Get and Let stay together.
  std::vector<std::vector<std::size_t>> units;
  for (std::size_t i = 0; i < a.specs.size(); ++i) {
    // Only a property's Get and Let share a non-negative owner, so only they form two-spec units.
    const bool pair = i > 0 && a.owners[i] >= 0 && a.owners[i] == a.owners[i - 1];
    if (pair) {
      units.back().push_back(i);
    } else {
      units.push_back({i});
    }
  }
  // The first unit keeps its place and only the rest are shuffled.
  if (units.size() > 1) {
    std::vector<std::vector<std::size_t>> rest(units.begin() + 1, units.end());
    rng.Shuffle(rest);
    std::copy(rest.begin(), rest.end(), units.begin() + 1);
  }
  Assembly sorted;
  for (const auto& unit : units) {
    for (std::size_t i : unit) {
      // Specs are moved out of a, which is not read after this point.
      sorted.specs.push_back(std::move(a.specs[i]));
      sorted.owners.push_back(a.owners[i]);
    }
  }
  WriteProcedures(project, index, sorted, rng, lines);
  // Every line, the last one included, ends with CR LF.
  for (const std::string& line : lines) files.text += line + "\r\n";
  return files;
}

}  // namespace tallowmere::gen
