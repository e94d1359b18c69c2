#pragma once

namespace morva {

// SIGINT and SIGTERM end the program within a second, whatever it is doing.
// The game loops look at stopRequested() each frame and end normally; when
// the program is busy elsewhere (building a scene, checking files, a long
// script command, a window in the background) a watcher ends it after a
// short grace, waiting for any file being written so that none is left half
// written. A second signal ends it at once. Install before any window opens.
void installStopSignals();
bool stopRequested();
// 128 + the signal's number once one came, else 0: the shell's convention.
int stopExitCode();

} // namespace morva
