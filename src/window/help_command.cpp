#include "window/help_command.h"

#include "core/files/file_system.h"
#include "core/form/frm_tallowmere.h"
#include "window/form_lifecycle.h"

namespace tallowmere {
namespace {

bool NonEmptyFile(const std::string& path) {
  const FileInfo info = InspectPath(path);
  return info.regular && info.size > 0;
}

}  // namespace

std::string FindHelpFile(const std::string& programFolder, const std::string& name) {
  for (const char* folder : {"", "../share/tallowmere/"}) {
    const std::string path = BesideProgram(programFolder, folder + name);
    if (NonEmptyFile(path)) return path;
  }
  return {};
}

void mnuHelpContents_Click(FrmTallowmere& w, const std::string& programFolder,
                           const HelpViewer& viewer) {
  const std::string chm = FindHelpFile(programFolder, "Tallowmere.chm");
  const std::string pages = FindHelpFile(programFolder, "help/index.html");
  if (chm.empty() && pages.empty()) {
    w.MsgBox("Help file missing or corrupted!", MessageIcon::kInformation, w.Caption());
    return;
  }
  // Without the pages the compiled file is tried all the same: the
  // desktop's own answer says more than a missing file would.
  const bool compiled = !chm.empty() && (pages.empty() || viewer.chmViewerRegistered());
  // The help command has no error box of its own: a failing viewer is told
  // in a plain box.
  std::optional<std::string> failure = viewer.show(compiled ? chm : pages);
  if (failure) w.MsgBox(*failure, MessageIcon::kNone, "Tallowmere");
}

}  // namespace tallowmere
