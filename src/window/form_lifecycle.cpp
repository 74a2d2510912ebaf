#include "window/form_lifecycle.h"

#include "core/run/frm_tallowmere.h"
#include "window/stored_options.h"

namespace tallowmere {

std::string BesideProgram(const std::string& programFolder, const std::string& name) {
  if (programFolder.ends_with('/')) return programFolder + name;
  return programFolder + "/" + name;
}

void Form_Load(FrmTallowmere& w, const std::string& programFolder) {
  w.Guard("Form_Load", [&] {
    w.state.UserDataPath = BesideProgram(programFolder, "UserData.txt");
    GetUserData(w);
    w.state.RemoveUnusedChoice = w.Check(kRemoveUnused);
  });
}

void Form_Unload(FrmTallowmere& w) {
  w.Guard("Form_Unload", [&] {
    SaveUserData(w);
    w.SetPointer(MousePointer::kDefault);
  });
}

}  // namespace tallowmere
