/*
 * Writes the opening sections of a generated VB6 module as lines appended to a caller's vector: a
 * class's header block, the attributes and Option Explicit, then the declarations section.
 * WriteDeclarations emits its parts in a fixed order: Implements, an occasional comment, the
 * collection and connection variables, constants, Types, Declares, an optional Enum and Event,
 * then module-level variables and property backing fields. Every random choice draws from the
 * caller's Rng, so the same seed and the same call order give the same text. Literal supplies the
 * constants' values.
 */
#include "module_sections.h"

#include "vocabulary.h"

namespace tallowmere::gen {
namespace {

void ClassHeader(std::vector<std::string>& out) {
  out.push_back("VERSION 1.0 CLASS");
  out.push_back("BEGIN");
  out.push_back("  MultiUse = -1  'True");
  out.push_back("  Persistable = 0  'NotPersistable");
  out.push_back("  DataBindingBehavior = 0  'vbNone");
  out.push_back("  DataSourceBehavior  = 0  'vbNone");
  out.push_back("  MTSTransactionMode  = 0  'NotAnMTSObject");
  out.push_back("END");
}

std::string Scope(const Member& member) { return member.isPublic ? "Public " : "Private "; }

void WriteType(const Member& member, std::vector<std::string>& out) {
  out.push_back(Scope(member) + "Type " + member.name);
  for (const Param& field : member.fields) {
    // Whether a String field is fixed-length depends on its name, not on the Rng: an even length
    // such as "sTitle" (6) gets "* 40", while "sCity" (5) stays variable.
    const bool fixed = field.type == 's' && field.name.size() % 2 == 0;
    out.push_back("    " + field.name + " As " + TypeName(field.type) + (fixed ? " * 40" : ""));
  }
  out.push_back("End Type");
}

// A declaration may span several lines joined by CR LF; each piece becomes its own output line, so
// "A\r\nB" yields "A" then "B", and a trailing CR LF yields a final empty line.
void WriteDeclare(const Member& member, std::vector<std::string>& out) {
  std::string text = Scope(member) + "Declare " + member.declaration;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", at);
    out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    // Step past the two-character separator to the start of the next piece.
    at = end + 2;
  }
}

// The Enum is Public only in a standard module. Its 2 to 5 members fit the five states and take
// values 0 upward; stem "Order" gives "osOrderDraft = 0", "osOrderOpen = 1" and so on.
void WriteEnum(const ModulePlan& module, Rng& rng, std::vector<std::string>& out) {
  const std::string stem(rng.Pick(Nouns()));
  const std::string scope = module.kind == ModuleKind::kStandard ? "Public" : "Private";
  out.push_back(scope + " Enum e" + stem + "Status");
  const int count = rng.Between(2, 5);
  static constexpr std::string_view kStates[] = {"Draft", "Open", "Posted", "Closed", "Void"};
  for (int i = 0; i < count; ++i) {
    out.push_back("    " + std::string(1, static_cast<char>(std::tolower(stem[0]))) + "s" + stem +
                  std::string(kStates[i]) + " = " + std::to_string(i));
  }
  out.push_back("End Enum");
}

std::string VariableText(const Member& member) {
  return member.name + " As " + TypeName(member.type);
}

// Variables are written in member order. A variable marked multiName pulls the following variables
// of the same Public or Private scope onto its line, and the joining stops after the first joined
// variable that is not itself multiName.
void WriteVariables(const ModulePlan& module, std::vector<std::string>& out) {
  const auto& members = module.members;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Member& member = members[i];
    if (member.kind != MemberKind::kVariable) continue;
    std::string line = (member.oldStyleDim ? "Dim " : Scope(member)) + VariableText(member);
    // A second variable of the same scope shares the line.
    while (member.multiName && i + 1 < members.size() &&
           members[i + 1].kind == MemberKind::kVariable &&
           members[i + 1].isPublic == member.isPublic) {
      line += ", " + VariableText(members[++i]);
      if (!members[i].multiName) break;
    }
    out.push_back(line);
  }
  // Backing fields of properties are always Private and come after all the plain variables.
  for (const Member& member : members) {
    if (member.kind == MemberKind::kProperty) {
      out.push_back("Private " + member.backing + " As " + TypeName(member.type));
    }
  }
}

}  // namespace

// 'c' gives a decimal such as "123.45", 'd' a date literal with a day from 1 to 28, and any type
// not listed gets an integer from 0 to 5000.
std::string Literal(char type, Rng& rng) {
  switch (type) {
    case 's':
      return "\"" + std::string(rng.Pick(Nouns())) + "\"";
    case 'b':
      return rng.Chance(50) ? "True" : "False";
    case 'c':
      return std::to_string(rng.Between(1, 999)) + "." + std::to_string(rng.Between(10, 99));
    case 'd':
      return "#1/" + std::to_string(rng.Between(1, 28)) + "/2001#";
    default:
      break;
  }
  return std::to_string(rng.Between(0, 5000));
}

// Only a class gets the header block. A standard module gets only VB_Name; the other kind (a form)
// also gets the four attributes, with Creatable and PredeclaredId the reverse of a class's.
void WriteAttributes(const ModulePlan& module, std::vector<std::string>& out) {
  if (module.kind == ModuleKind::kClass) ClassHeader(out);
  out.push_back("Attribute VB_Name = \"" + module.name + "\"");
  if (module.kind != ModuleKind::kStandard) {
    const bool isClass = module.kind == ModuleKind::kClass;
    out.push_back("Attribute VB_GlobalNameSpace = False");
    out.push_back(std::string("Attribute VB_Creatable = ") + (isClass ? "True" : "False"));
    out.push_back(std::string("Attribute VB_PredeclaredId = ") + (isClass ? "False" : "True"));
    out.push_back("Attribute VB_Exposed = False");
  }
  out.push_back("Option Explicit");
}

void WriteDeclarations(const ProjectPlan& project, const ModulePlan& module, Rng& rng,
                       std::vector<std::string>& out) {
  // implements indexes the project's modules; a negative value means the module implements
  // nothing.
  if (module.implements >= 0) {
    out.push_back("Implements " +
                  project.modules[static_cast<std::size_t>(module.implements)].name);
  }
  if (rng.Chance(40)) {
    out.push_back("");
    out.push_back("' " + module.name + ": " + std::string(rng.Pick(Phrases())));
  }
  if (module.isCollection) out.push_back("Private mCol As Collection");
  // An interface gets no mConn, matching the empty connection that WriteProcedures gives an
  // interface's scope.
  if (!module.isInterface) out.push_back("Private mConn As ADODB.Connection");
  for (const Member& member : module.members) {
    if (member.kind != MemberKind::kConst) continue;
    // A text constant is now and then typed by its suffix (Const SEP$).
    const bool suffixed = member.type == 's' && rng.Chance(25);
    const bool typed = !suffixed && rng.Chance(60);
    out.push_back(Scope(member) + "Const " + member.name + (suffixed ? "$" : "") +
                  (typed ? std::string(" As ") + TypeName(member.type) : "") + " = " +
                  Literal(member.type, rng));
  }
  for (const Member& member : module.members) {
    if (member.kind == MemberKind::kType) {
      out.push_back("");
      WriteType(member, out);
    }
  }
  for (const Member& member : module.members) {
    if (member.kind == MemberKind::kDeclare) WriteDeclare(member, out);
  }
  // Forms and interfaces never get an Enum.
  if (!module.isInterface && module.kind != ModuleKind::kForm && rng.Chance(20)) {
    out.push_back("");
    WriteEnum(module, rng, out);
  }
  if (module.kind == ModuleKind::kClass && !module.isInterface && rng.Chance(20)) {
    out.push_back("Public Event Changed(ByVal sField As String)");
  }
  out.push_back("");
  WriteVariables(module, out);
}

}  // namespace tallowmere::gen
