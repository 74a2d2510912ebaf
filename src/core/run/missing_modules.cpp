/*
 * Decides when missing modules block the Public analysis, and words the critical message for that
 * case. It also marks missing rows for display. TellPublicNotJudged combines the option check, the
 * block check and the message box.
 */
#include "core/run/missing_modules.h"

#include "core/form/frm_tallowmere.h"
#include "core/project_run/project_run.h"

namespace tallowmere {
namespace {

// "A.bas", "A.bas and B.cls", "A.bas, B.cls and C.frm".
std::string NamesInProse(const std::set<std::string>& names) {
  std::string text;
  std::size_t i = 0;
  for (const std::string& name : names) {
    // Iterating a std::set gives the names in sorted order. For three names, i=1 adds ", " (2 ≠ 3)
    // and i=2 adds " and " (3 = 3), giving "A.bas, B.cls and C.frm".
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += name;
    ++i;
  }
  return text;
}

}  // namespace

bool MissingBlocksPublic(const Project& project, const RunOptions& options) {
  return !project.missing.empty() && !options.ignoreMissing;
}

std::string NotJudgedMessage(const std::set<std::string>& missing) {
  // The verb and the pronoun ("it" or "them") both follow the count of missing modules, so one
  // module reads in the singular.
  const char* verb =
      missing.size() == 1 ? " is missing and may use them" : " are missing and may use them";
  return "Public declarations were not judged: " + NamesInProse(missing) + verb +
         " (ignore missing modules to judge without " + (missing.size() == 1 ? "it" : "them") +
         ": --ignore-missing, or Options > Ignore Missing Modules)";
}

std::string ShownModuleRow(const FrmTallowmere& w, const std::string& row) {
  return w.IsMissing(row) ? row + "  (missing)" : row;
}

void TellPublicNotJudged(ProjectRun& run) {
  // The box appears only when the Public analysis was requested and is actually blocked.
  if (!run.options.publics || !MissingBlocksPublic(run.project, run.options)) return;
  run.MsgBox(NotJudgedMessage(run.project.missing), MessageIcon::kCritical, "Tallowmere");
}

}  // namespace tallowmere
