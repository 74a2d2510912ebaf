#pragma once

namespace tallowmere {

class FrmTallowmere;

// Fills ListVarType with the declaration keywords, every longer form before
// the shorter forms it contains.
void IniDeclarationsType(FrmTallowmere& w);

}  // namespace tallowmere
