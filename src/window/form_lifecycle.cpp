/*
 * Builds paths beside the program and runs the window's load and unload steps, each inside the
 * model's Guard. Load reads user data, handler choice, use rules and window places from an options
 * place that exists, then switches UserDataPath to the place that will be written. Unload prepares
 * that folder first and then saves the same four groups.
 */
#include "window/form_lifecycle.h"

#include "core/files/file_system.h"
#include "core/files/path_style.h"
#include "core/form/frm_tallowmere.h"
#include "core/run/options_place.h"
#include "window/stored_handlers.h"
#include "window/stored_options.h"
#include "window/use_rule_commands.h"
#include "window/window_places.h"

namespace tallowmere {

std::string BesideProgram(const std::string& programFolder, const std::string& name) {
  // An empty folder still gets a separator, so "" and "x" give a separator followed by x.
  if (!programFolder.empty() && IsSeparator(programFolder.back())) return programFolder + name;
  return programFolder + Separator() + name;
}

void Form_Load(FrmTallowmere& w, const std::string& programFolder) {
  w.Guard("Form_Load", [&] {
    const OptionsPlaces places = FindOptionsPlaces(programFolder);
    w.state.UserDataPath =
        places.ReadPlace([](const std::string& path) { return InspectPath(path).exists; });
    GetUserData(w);
    GetHandlerChoice(w);
    GetUseRules(w);
    GetWindowPlaces(w);
    w.state.RemoveUnusedChoice = w.Check(kRemoveUnused);
    // From here on the path is where the options will be stored.
    w.state.UserDataPath = places.WritePlace();
  });
}

void Form_Unload(FrmTallowmere& w) {
  w.Guard("Form_Unload", [&] {
    PrepareOptionsFolder(w.state.UserDataPath);
    SaveUserData(w);
    SaveHandlerChoice(w);
    SaveUseRules(w);
    SaveWindowPlaces(w);
    w.SetPointer(MousePointer::kDefault);
  });
}

}  // namespace tallowmere
