#pragma once

namespace tallowmere {

class FrmTallowmere;

// The run over the whole project or the selected module.
void ComDetectUnusedDeclarations_Click(FrmTallowmere& w);
void mnuOptionsDetect_Click(FrmTallowmere& w);
// Runs the enabled stages on the module of row index.
void CheckModule(FrmTallowmere& w, int index);

}  // namespace tallowmere
