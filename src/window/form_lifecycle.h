#pragma once

#include <string>

namespace tallowmere {

class FrmTallowmere;

// A file's path beside the program: the program's folder, a separator unless
// the folder already ends in one, and the name.
std::string BesideProgram(const std::string& programFolder, const std::string& name);

// The window's load handling after the model is built: where the options
// file lies (beside the program, or in the user's configuration folder when
// the program's folder takes no writes), the stored options, and the user's
// choice for removing code.
void Form_Load(FrmTallowmere& w, const std::string& programFolder);
// The window's unload handling: stores the options; the caller then closes.
void Form_Unload(FrmTallowmere& w);

}  // namespace tallowmere
