#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tallowmere {

class FrmTallowmere;

// Shows a compiled help file at its default topic. Gives nothing when it
// was shown, or the description of what went wrong.
using HelpViewer = std::function<std::optional<std::string>(const std::string& path)>;

// The Help command: "Tallowmere.chm" beside the program, shown by viewer.
void mnuHelpContents_Click(FrmTallowmere& w, const std::string& programFolder,
                           const HelpViewer& viewer);

}  // namespace tallowmere
