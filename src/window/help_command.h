#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tallowmere {

class FrmTallowmere;

// What the Help command asks of the desktop.
struct HelpViewer {
  // True when the desktop has a program for compiled help files: Windows
  // always has one, few other desktops do.
  std::function<bool()> chmViewerRegistered;
  // Shows a file: a compiled help file at its default topic, or a page in
  // the browser. Gives nothing when it was shown, or the description of
  // what went wrong.
  std::function<std::optional<std::string>(const std::string& path)> show;
};

// Where the help lies: beside the program (a copy run from its own folder,
// or the build), then where an installation puts it. Empty when no such
// file is there, or it is empty.
std::string FindHelpFile(const std::string& programFolder, const std::string& name);

// The Help command: "Tallowmere.chm" where a viewer for it is registered,
// the same pages as HTML in the browser otherwise.
void mnuHelpContents_Click(FrmTallowmere& w, const std::string& programFolder,
                           const HelpViewer& viewer);

}  // namespace tallowmere
