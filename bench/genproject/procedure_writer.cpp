/*
 * Turns a ProcedureSpec into VB6 lines. WriteProcedure first builds the body through BodyBuilder
 * (top statements, a generated block, pending references, the return assignment, bottom
 * statements). Only then does it write the header, the Dim block, statics, error setup, the body
 * and the end line, because the Dim block lists the locals that the body created.
 * ReferenceTemplate and its helpers produce statements with placeholders in braces, such as {s} or
 * {o:Name}, that name a value of a type or an object variable.
 */
#include "procedure_writer.h"

#include <algorithm>

#include "body_builder.h"
#include "vocabulary.h"

namespace tallowmere::gen {
namespace {

// The type-declaration character of a local written in the older style
// (lCount& for a Long), or 0 for a type that has none here.
char Suffix(char type) {
  switch (type) {
    case 'l':
    case 'n':
      return '&';
    case 's':
    case 'q':
      return '$';
    case 'c':
      return '@';
    case 'f':
    case 'i':
      return '%';
    default:
      break;
  }
  return 0;
}

std::string Declared(const Local& local, bool suffixes) {
  // A suffix is used only when this procedure chose suffixes and the type has one; otherwise 'n',
  // 'f' and 'q' are spelled out explicitly.
  if (const char suffix = Suffix(local.type); suffixes && suffix != 0) {
    return local.name + suffix;
  }
  switch (local.type) {
    case 'a':
      return local.name + "() As String";
    case 'o':
    case 'u':
      return local.name + " As " + local.typeName;
    case 'n':
      return local.name + " As Long";
    case 'f':
      return local.name + " As Integer";
    case 'q':
      return local.name + " As String";
    default:
      break;
  }
  return local.name + " As " + TypeName(local.type);
}

// The Dim block: a few lines declare two or three names at once, and now
// and then such a line is continued onto the next. Some procedures declare
// their typed locals by suffix (Dim sName$), as older code does.
void WriteDims(std::vector<Local> dims, Rng& rng, std::vector<std::string>& out) {
  // The suffix style is chosen once per procedure and applies to every local.
  const bool suffixes = rng.Chance(12);
  std::size_t i = 0;
  while (i < dims.size()) {
    std::size_t names = 1;
    // With 20% chance two or three names share a line; the clamp keeps a group within the
    // remaining locals.
    if (i + 1 < dims.size() && rng.Chance(20)) names = rng.Chance(30) ? 3 : 2;
    names = std::min(names, dims.size() - i);
    const bool continued = names > 1 && rng.Chance(15);
    std::string line = "    Dim " + Declared(dims[i], suffixes);
    for (std::size_t k = 1; k < names; ++k) {
      // In a continued line, each further name goes on its own line, indented eight spaces, after
      // a ", _" ending.
      if (continued) {
        out.push_back(line + ", _");
        line = "        " + Declared(dims[i + k], suffixes);
      } else {
        line += ", " + Declared(dims[i + k], suffixes);
      }
    }
    out.push_back(line);
    i += names;
  }
}

// Repeated types are numbered, so parameters of types s, s, l give "{s}, {s2}, {l}".
std::string Arguments(const std::vector<Param>& params) {
  std::string out;
  int count[128] = {};
  for (const Param& param : params) {
    const int n = ++count[static_cast<unsigned char>(param.type)];
    if (!out.empty()) out += ", ";
    out += "{" + std::string(1, param.type) + (n > 1 ? std::to_string(n) : "") + "}";
  }
  return out;
}

// Now and then a call is followed on its line by a further statement.
std::string ColonStatement(Rng& rng) { return rng.Chance(15) ? ": DoEvents" : ""; }

// A Function call assigns its result to a placeholder of the return type. A Sub is called with
// "Call X(args)" or as "X args"; the bare form may take a trailing ": DoEvents".
std::string CallTemplate(const std::string& target, const Member& member, Rng& rng) {
  const std::string args = Arguments(member.params);
  if (member.kind == MemberKind::kFunction) {
    return "{" + std::string(1, member.type) + "} = " + target + "(" + args + ")";
  }
  if (args.empty()) return rng.Chance(50) ? "Call " + target : target + ColonStatement(rng);
  return rng.Chance(40) ? "Call " + target + "(" + args + ")"
                        : target + " " + args + ColonStatement(rng);
}

std::string Qualifier(const ModuleScope& scope, const ModulePlan& owner, const Member& member,
                      bool own, Rng& rng) {
  // In the module's own code, only a class property is qualified, with "Me.".
  if (own) {
    return owner.kind == ModuleKind::kClass && member.kind == MemberKind::kProperty ? "Me." : "";
  }
  switch (owner.kind) {
    case ModuleKind::kClass:
      return "{o:" + owner.name + "}.";
    case ModuleKind::kForm:
      return owner.name + ".";
    case ModuleKind::kStandard:
      break;
  }
  (void)scope;
  // A standard module's member is qualified by its module name only in 15% of uses.
  return rng.Chance(15) ? owner.name + "." : "";
}

}  // namespace

std::string ReferenceTemplate(const ModuleScope& scope, const Reference& reference, Rng& rng) {
  const ModulePlan& owner = scope.project.modules[static_cast<std::size_t>(reference.owner)];
  const Member& member = owner.members[static_cast<std::size_t>(reference.member)];
  const bool own = reference.owner == scope.module;
  const std::string target = Qualifier(scope, owner, member, own, rng) + member.name;
  const std::string value = "{" + std::string(1, member.type) + "}";
  switch (member.kind) {
    case MemberKind::kSub:
    case MemberKind::kFunction:
      return CallTemplate(target, member, rng);
    case MemberKind::kProperty:
    case MemberKind::kVariable:
      // A property or variable is read or written with equal chance; a constant is always read.
      return rng.Chance(50) ? value + " = " + target : target + " = " + value;
    case MemberKind::kConst:
      return value + " = " + target + (member.type == 's' && rng.Chance(30) ? "$" : "");
    case MemberKind::kType: {
      // A Type use assigns one randomly chosen field through a variable of that Type.
      const Param& field = rng.Pick(member.fields);
      return "{u:" + member.name + "}." + field.name + " = {" + std::string(1, field.type) + "}";
    }
    case MemberKind::kDeclare:
      break;
  }
  // A Declare's use is its stored call text.
  return member.call;
}

void WriteProcedure(const ModuleScope& scope, const ProcedureSpec& spec, Rng& rng,
                    std::vector<std::string>& out) {
  BodyBuilder body(scope, spec, rng);
  for (const std::string& line : spec.top) body.Emit(4, line);
  // An error handler is added with 18% chance and Resume Next with 4% only when there is no
  // handler; bare specs get neither.
  const bool handler = !spec.bare && rng.Chance(18);
  const bool resumeNext = !spec.bare && !handler && rng.Chance(4);
  if (!spec.bare) {
    // fixed counts the lines the block does not generate. For example, with a one-line header,
    // nothing else and a target of 20 lines, the block aims at 20 - 6 = 14 lines, and never at
    // fewer than 1.
    const int fixed = static_cast<int>(spec.header.size() + spec.top.size() + spec.bottom.size()) +
                      5 + static_cast<int>(spec.statics.size()) + (handler ? 4 : 0);
    body.Block(4, 0, std::max(1, spec.lines - fixed));
  }
  // Flushing comes after the block and before the return assignment, so placed uses precede the
  // result line.
  body.FlushReferences(4);
  // A bare Property Get is skipped here because it assigns its name in top.
  if (spec.returnType != 0 && !spec.bare) {
    body.Emit(4, spec.name + " = " + body.Var(spec.returnType));
  }
  for (const std::string& line : spec.bottom) body.Emit(4, line);

  std::vector<Local> dims;
  for (const Local& local : body.Locals()) {
    if (local.dim) dims.push_back(local);
  }
  if (!spec.bare) {
    // Zero, one or two locals that the body never uses are inserted at random positions in the Dim
    // list.
    for (int extra = (rng.Chance(45) ? 1 : 0) + (rng.Chance(12) ? 1 : 0); extra > 0; --extra) {
      const Local unused = body.UnusedLocal();
      dims.insert(dims.begin() + rng.Below(static_cast<int>(dims.size()) + 1), unused);
    }
  }
  out.insert(out.end(), spec.header.begin(), spec.header.end());
  if (!spec.bare && rng.Chance(12)) out.push_back("    ' " + std::string(rng.Pick(Phrases())));
  WriteDims(dims, rng, out);
  out.insert(out.end(), spec.statics.begin(), spec.statics.end());
  // The blank line after the declarations appears only when there is at least one declaration.
  if (!dims.empty() || !spec.statics.empty()) out.push_back("");
  if (handler) out.push_back("    On Error GoTo ErrHandler");
  if (resumeNext) out.push_back("    On Error Resume Next");
  out.insert(out.end(), body.Body().begin(), body.Body().end());
  if (handler) {
    // Exit comes before the label, so the normal path skips the MsgBox.
    out.push_back("    Exit " + spec.exitWord);
    out.push_back("ErrHandler:");
    out.push_back("    MsgBox \"Error \" & Err.Number & \" in " + spec.name +
                  ": \" & Err.Description, vbCritical");
  }
  out.push_back(spec.end);
}

}  // namespace tallowmere::gen
