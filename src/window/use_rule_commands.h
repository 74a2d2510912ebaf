#pragma once

#include <string>

#include "core/base/code_layout.h"

namespace tallowmere {

class FrmTallowmere;

// The Options menu's choices of what counts as a use: "Ignore a Procedure's
// Own Uses" and the keep list. They are kept in the engine's use-rules file
// (core/run/use_rules_file.h) beside w.state.UserDataPath, and the keep
// list is read by the engine's ReadKeepListFile, the command line's --keep
// reader, so both refuse the same files with the same message.

// At load: sets the model from the file beside the options file (none
// there: neither option), and reads the stored keep list. A stored keep
// list that has gone or become bad is said in a box and stays chosen, so
// that it is not lost unseen; no run starts until it can be read.
void GetUseRules(FrmTallowmere& w);
// At unload: stores the choices beside the options file; nothing is
// written while neither was ever chosen.
void SaveUseRules(FrmTallowmere& w);

void ChooseIgnoreSelfUses(FrmTallowmere& w, bool ignore);
// Judge the project as if the modules it lists but that are missing were not
// in it; otherwise the Public analysis judges nothing while one is missing.
void ChooseIgnoreMissing(FrmTallowmere& w, bool ignore);
// The formatter's layout, kept in the same file.
void ChooseLayout(FrmTallowmere& w, CodeLayout layout);
// Reads and checks the keep list at path: a file that cannot be read or has
// a line that is no name is refused with a message naming it and the line,
// and the keep list stays as it was. False when refused.
bool ChooseKeepList(FrmTallowmere& w, const std::string& path);
// No keep list from now on.
void ClearKeepList(FrmTallowmere& w);

// Before a run: the chosen keep list is read again, so that edits made to
// it since count, and a run never starts with one that has gone or become
// bad. False, after the message, when it cannot be used; true when none is
// chosen.
bool ReadChosenKeepList(FrmTallowmere& w);

}  // namespace tallowmere
