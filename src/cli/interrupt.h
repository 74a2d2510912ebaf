#pragma once

namespace tallowmere {

// Ctrl+C asks a run to stop after its current stage instead of ending the
// process mid-module: the first one is only noted here, and the run polls
// for it; a second one ends the process at once, as it would without this.
void InstallInterruptHandler();
bool InterruptRequested();

}  // namespace tallowmere
