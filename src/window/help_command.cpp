#include "window/help_command.h"

#include <sys/stat.h>

#include "core/run/frm_tallowmere.h"
#include "window/form_lifecycle.h"

namespace tallowmere {

void mnuHelpContents_Click(FrmTallowmere& w, const std::string& programFolder,
                           const HelpViewer& viewer) {
  const std::string path = BesideProgram(programFolder, "Tallowmere.chm");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
    w.MsgBox("Help file missing or corrupted!", MessageIcon::kInformation, w.Caption());
    return;
  }
  // The help command has no error box of its own: a failing viewer is told
  // in a plain box.
  std::optional<std::string> failure = viewer(path);
  if (failure) w.MsgBox(*failure, MessageIcon::kNone, "Tallowmere");
}

}  // namespace tallowmere
