#include "core/analysis/public_analysis.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/analysis/analysis_result.h"
#include "core/analysis/declared_names.h"
#include "core/analysis/default_scopes.h"
#include "core/analysis/enum_blocks.h"
#include "core/analysis/kept_declarations.h"
#include "core/analysis/marks.h"
#include "core/analysis/module_rows.h"
#include "core/analysis/qualified_uses.h"
#include "core/analysis/self_uses.h"
#include "core/analysis/unnamed_members.h"
#include "core/analysis/usage_test.h"
#include "core/analysis/use_counts.h"

namespace tallowmere {
namespace {

// Static procedures are judged here too (their heading yields its name
// through "Static"), so their headings open blocks as well: marking only the
// heading would leave a body and an End line without a procedure.
// Headings public by default and Friend ones open theirs the same way; an
// Enum's runs through its End Enum.
constexpr std::array<std::string_view, 17> kPublicBlocks = {"Public Sub ",
                                                            "Public Type ",
                                                            "Public Function ",
                                                            "Public Property ",
                                                            "Public Static Sub ",
                                                            "Public Static Function ",
                                                            "Public Static Property ",
                                                            "Static Sub ",
                                                            "Static Function ",
                                                            "Static Property ",
                                                            "Sub ",
                                                            "Type ",
                                                            "Function ",
                                                            "Property ",
                                                            "Friend Sub ",
                                                            "Friend Function ",
                                                            "Friend Property "};
constexpr std::array<std::string_view, 3> kStaticHeadings = {"Static Sub ", "Static Function ",
                                                             "Static Property "};
constexpr std::string_view kPublicWord = "Public ";
constexpr std::string_view kPrivateWord = "Private ";
constexpr std::string_view kGlobalWord = "Global";
// A public class of an ActiveX component: other programs use its members.
constexpr std::string_view kExposed = "Attribute VB_Exposed = True";

// How a declaration the scan found came to be public.
enum class Scope { kPublic, kStatic, kBare, kGlobal, kFriend };

// Where a declaration the scan found names its scope.
struct PublicDeclaration {
  Scope scope = Scope::kPublic;
  std::size_t keywordAt = 0;  // the keyword's position in the row as read
  std::size_t rowLength = 0;  // the row's length as read, before any mark
  bool isEnum = false;
};

// The module's rows, marked in place as they are judged, and what the
// analysis found in them so far.
struct Scan {
  RowTable& rows;
  const AnalysisInput& input;
  StageEvents& events;
  AnalysisResult& result;
  std::vector<PublicDeclaration> found;
  CountedNames counted;  // the declared names and their Enums' members
};

Scope ScopeOf(DefaultScope scope) {
  if (scope == DefaultScope::kGlobal) return Scope::kGlobal;
  if (scope == DefaultScope::kFriend) return Scope::kFriend;
  return Scope::kBare;
}

// The declaration the row makes public, with how, or an empty name.
std::pair<Declaration, PublicDeclaration> PublicDeclarationOf(const Scan& scan,
                                                              const std::string& row) {
  const std::span<const std::string> objects = scan.input.objects;
  const SubMain subMain = scan.input.subMain;
  Declaration declaration = FindDeclaration(objects, row, "Public", subMain);
  if (!declaration.name.empty()) return {declaration, {Scope::kPublic, declaration.keywordAt}};
  declaration = FindDeclaration(objects, row, "Static", subMain);
  if (!declaration.name.empty()) return {declaration, {Scope::kStatic, declaration.keywordAt}};
  DefaultDeclaration byDefault = FindDefaultPublic(objects, row, subMain);
  if (!byDefault.declaration.name.empty()) {
    const std::size_t at = byDefault.declaration.keywordAt;
    return {std::move(byDefault.declaration), {ScopeOf(byDefault.scope), at}};
  }
  EnumHeading heading = FindPublicEnum(objects, row);
  const Scope scope = heading.bare ? Scope::kBare : Scope::kPublic;
  const std::size_t at = heading.declaration.keywordAt;
  return {std::move(heading.declaration), {scope, at, 0, true}};
}

void FindPublicDeclarations(Scan& scan) {
  Declarations& declared = scan.result.declarations;
  for (int i = 0; i < scan.rows.Count(); ++i) {
    const std::string& row = scan.rows.Row(i);
    auto [declaration, found] = PublicDeclarationOf(scan, row);
    if (declaration.name.empty()) continue;
    ++scan.result.declared;
    scan.events.Counted(kLabPublic, 1);
    declared.names.push_back(std::move(declaration.name));
    declared.rows.push_back(i);
    found.rowLength = row.size();
    scan.found.push_back(found);
  }
}

std::vector<bool> EnumsOf(const Scan& scan) {
  std::vector<bool> enums;
  for (const PublicDeclaration& found : scan.found) enums.push_back(found.isEnum);
  return enums;
}

// The declarations and their uses in the module itself.
void ScanPublicRows(Scan& scan) {
  scan.events.ResetProgress();
  FindPublicDeclarations(scan);
  Declarations& declared = scan.result.declarations;
  if (declared.names.empty()) return;
  scan.counted = WithEnumMembers(scan.rows, declared.names, declared.rows, EnumsOf(scan));
  declared.ownUses = DeclaredUses(
      scan.counted,
      CountUsesInRows(scan.rows, scan.counted.names, scan.input.literalCounting, scan.events),
      true);
  if (scan.input.ignoreSelfUses) LeaveOutSelfUses(scan.rows, declared, declared.ownUses);
}

// What stands where a heading public by default gets its scope word: a
// Static procedure at the head of its row, or any other such declaration.
bool TakesPrivateBefore(const std::string& row, std::size_t at, const PublicDeclaration& found) {
  if (found.scope == Scope::kBare) return true;
  return found.scope == Scope::kStatic && row.find_first_not_of(" \t") == at &&
         BeginsWithAnyOf(std::string_view(row).substr(at), kStaticHeadings);
}

// Only the scope word that opens the declaration changes: another
// "Public " in the row may stand in a string literal or a comment. A
// declaration public by default gets "Private " before it, a Global one
// "Private" in place of "Global". False when the row has no place for the
// word (a procedure's Static variable), which stays as it is.
bool MakePrivate(std::string& row, const PublicDeclaration& found) {
  // Marks only ever go in front of a row.
  const std::size_t shift = row.size() - found.rowLength;
  std::size_t at = shift + found.keywordAt;
  if (TakesPrivateBefore(row, at, found)) {
    row.insert(at, kPrivateWord);
    return true;
  }
  if (found.scope == Scope::kGlobal) {
    row.replace(at, kGlobalWord.size(), "Private");
    return true;
  }
  if (found.scope == Scope::kStatic) {
    // "Public Static ...": the scope word stands right before "Static".
    if (found.keywordAt < kPublicWord.size()) return false;
    at -= kPublicWord.size();
    if (at > shift && row[at - 1] != ' ') return false;
  }
  if (row.compare(at, kPublicWord.size(), kPublicWord) != 0) return false;
  row.replace(at, kPublicWord.size(), kPrivateWord);
  return true;
}

const char* KindOf(Scope scope) {
  switch (scope) {
    case Scope::kStatic: return "Static";
    case Scope::kGlobal: return "Global";
    case Scope::kFriend: return "Friend";
    default: return "Public";
  }
}

Finding FindingFor(const Scan& scan, std::size_t d, int r, const char* verdict,
                   const char* reason) {
  const bool removed = std::string_view(verdict) == "unused" && scan.input.remove;
  Finding finding{scan.input.fileName,
                  r + 1,
                  scan.result.declarations.names[d],
                  KindOf(scan.found[d].scope),
                  verdict,
                  removed};
  finding.reason = reason;
  return finding;
}

// The counts move for every such declaration, as they always have; a row
// the stage left as it was (a procedure's Static variable) was made private
// in name only, so no finding says it was.
void JudgeMadePrivate(Scan& scan, std::size_t d, int r) {
  std::string row = scan.rows.Row(r);
  const bool changed = MakePrivate(row, scan.found[d]);
  scan.rows.SetRow(r, std::move(row));
  ++scan.result.madePrivate;
  scan.events.Counted(kLabPrivate, 1);
  scan.events.Counted(kLabPublic, -1);
  if (changed) scan.result.findings.push_back(FindingFor(scan, d, r, "made private", kUsedInOwnModuleOnly));
}

void JudgeUnused(Scan& scan, std::size_t d, int r) {
  ++scan.result.unused;
  scan.events.Counted(kLabUnusedPublic, 1);
  const std::string text = scan.rows.Row(r);
  const bool block = BeginsWithAnyOf(text, kPublicBlocks);
  scan.rows.SetRow(r, std::string(kUnusedMark) + text);
  if (scan.found[d].isEnum) {
    constexpr std::array<std::string_view, 1> kEnumEnds = {kEndEnum};
    MarkBlockAfter(scan.rows, r, kEnumEnds);
  } else if (block) {
    MarkBlockAfter(scan.rows, r);
  }
  scan.result.findings.push_back(FindingFor(scan, d, r, "unused", kNoUseInProject));
}

bool IsExposed(const RowTable& rows) {
  return std::find(rows.Rows().begin(), rows.Rows().end(), kExposed) != rows.Rows().end();
}

// kKept: what the user keeps, though it would have been made private or unused.
enum class Verdict { kKeep, kMakePrivate, kUnused, kKept };

// Rows whose types other modules see: a Public or Global declaration, a
// procedure or Declare heading without a scope word, which is public, and a
// Friend procedure's heading, which the project's other modules call (VB's
// rules for the types a Friend may name are not all known here: they stay
// Public).
constexpr std::array<std::string_view, 12> kPublicFacing = {
    "Public ",     "Global ",          "Sub ",     "Function ",        "Property ",
    "Static Sub ", "Static Function ", "Declare ", "Static Property ", "Event ",
    "Type ",       "Friend "};
constexpr std::array<std::string_view, 4> kPublicTypes = {"Public Type ", "Public Enum ", "Type ",
                                                          "Enum "};

// A Type block's heading, and what closes it.
constexpr std::array<std::string_view, 3> kTypeHeadings = {"Public Type ", "Type ", "Global Type "};
constexpr std::array<std::string_view, 1> kTypeEnd = {"End Type"};

// The rows whose types other modules see and that stay so: public-facing
// rows that no verdict takes out of the public, and the fields of a public
// Type that stays public.
std::vector<bool> PublicRows(const Scan& scan, const std::vector<bool>& leavesPublic) {
  std::vector<bool> seen(leavesPublic.size(), false);
  bool inPublicType = false;
  for (std::size_t r = 0; r < seen.size(); ++r) {
    const std::string& row = scan.rows.Row(static_cast<int>(r));
    if (inPublicType) {
      inPublicType = !BeginsWithAnyOf(row, kTypeEnd);
      seen[r] = inPublicType;
      continue;
    }
    if (leavesPublic[r] || !BeginsWithAnyOf(row, kPublicFacing)) continue;
    seen[r] = true;
    inPublicType = BeginsWithAnyOf(row, kTypeHeadings);
  }
  return seen;
}

// Whether a row that stays public names the type: VB refuses a private Type
// or Enum in a public procedure's parameters or result, a public Event's or
// Declare's parameters, a public variable's type or a field of a public Type,
// so the type must stay Public for it.
bool NamedByAPublicRow(const Scan& scan, const std::vector<bool>& publicRows, std::size_t type) {
  const Declarations& declared = scan.result.declarations;
  for (int r = 0; r < scan.rows.Count(); ++r) {
    if (!publicRows[static_cast<std::size_t>(r)] || r == declared.rows[type]) continue;
    if (IsVarTrue(scan.rows.Row(r), declared.names[type])) return true;
  }
  return false;
}

// A type kept Public may keep another Public in turn (a field of a Type kept
// for a public procedure's sake), so the rule runs until nothing changes.
void KeepTypesOfPublicRows(const Scan& scan, std::vector<Verdict>& verdicts) {
  const Declarations& declared = scan.result.declarations;
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<bool> leavesPublic(static_cast<std::size_t>(scan.rows.Count()), false);
    for (std::size_t d = 0; d < verdicts.size(); ++d) {
      if (verdicts[d] == Verdict::kMakePrivate || verdicts[d] == Verdict::kUnused) {
        leavesPublic[static_cast<std::size_t>(declared.rows[d])] = true;
      }
    }
    const std::vector<bool> publicRows = PublicRows(scan, leavesPublic);
    for (std::size_t d = 0; d < verdicts.size(); ++d) {
      if (verdicts[d] == Verdict::kMakePrivate &&
          BeginsWithAnyOf(scan.rows.Row(declared.rows[d]), kPublicTypes) &&
          NamedByAPublicRow(scan, publicRows, d)) {
        verdicts[d] = Verdict::kKeep;
        changed = true;
      }
    }
  }
}

std::vector<Verdict> Verdicts(const Scan& scan) {
  // Clients outside the project may use every member of an exposed class.
  const bool exposed = IsExposed(scan.rows);
  const UnnamedMembers unnamed(scan.rows);
  const QualifiedUses qualified(scan.rows);
  const Declarations& declared = scan.result.declarations;
  std::vector<Verdict> verdicts(declared.uses.size(), Verdict::kKeep);
  for (std::size_t d = 0; d < verdicts.size(); ++d) {
    if (exposed || declared.uses[d] >= 1 || unnamed.Holds(declared.names[d])) continue;
    if (declared.ownUses[d] <= 1) {
      verdicts[d] = Verdict::kUnused;
    } else if (!qualified.Holds(declared.names[d]) && scan.found[d].scope != Scope::kFriend) {
      // A member its own module reaches through an object stays Public;
      // a Friend one exists to be called so from its other instances.
      verdicts[d] = Verdict::kMakePrivate;
    }
  }
  for (std::size_t d = 0; d < verdicts.size(); ++d) {
    if (verdicts[d] != Verdict::kKeep &&
        IsKept(scan.rows, declared.rows[d], declared.names[d], scan.input)) {
      verdicts[d] = Verdict::kKept;
    }
  }
  KeepTypesOfPublicRows(scan, verdicts);
  return verdicts;
}

void JudgePublics(Scan& scan) {
  const std::vector<Verdict> verdicts = Verdicts(scan);
  const Declarations& declared = scan.result.declarations;
  const auto count = static_cast<std::int64_t>(declared.uses.size());
  for (std::size_t d = 0; d < declared.uses.size(); ++d) {
    const int r = declared.rows[d];
    if (verdicts[d] == Verdict::kMakePrivate) JudgeMadePrivate(scan, d, r);
    if (verdicts[d] == Verdict::kUnused) JudgeUnused(scan, d, r);
    if (verdicts[d] == Verdict::kKept) {
      const char* kept = KeptReason(scan.rows, r, declared.names[d], scan.input);
      scan.result.findings.push_back(
          FindingFor(scan, d, r, kKeptVerdict, kept != nullptr ? kept : kKeptByList));
    }
    scan.events.Progress(count, static_cast<std::int64_t>(d));
  }
}

}  // namespace

std::optional<AnalysisResult> SearchPublicText(std::string_view text, const AnalysisInput& input,
                                               OtherModules& others, StageEvents& events) {
  RowTable rows = LoadModuleRows(text, events);
  AnalysisResult result;
  Scan scan{rows, input, events, result, {}, {}};
  if (!Attempt(events, "ScanPublic", [&] { ScanPublicRows(scan); })) return std::nullopt;
  if (!result.declarations.names.empty()) {
    result.declarations.uses =
        DeclaredUses(scan.counted, others.CountUses(scan.counted.names), false);
    events.ResetProgress();
    JudgePublics(scan);
  }
  result.text = RebuildModule(rows, input, result.map);
  return result;
}

}  // namespace tallowmere
