#pragma once

namespace app {

// From the first moment of main: SIGINT or SIGTERM asks the run to stop at the end of its
// frame (its report and store are still finished); a second one ends the process at once.
void catchStopSignals();
// The signal that asked for the stop; 0 while none has.
int stopSignal();
// The exit status of a run stopped by `signal`, as a shell gives it: 128 + its number.
int stoppedStatus(int signal);

} // namespace app
