#pragma once

namespace app {

// From the first moment of main: SIGINT, SIGTERM, SIGHUP or SIGPIPE asks the run to stop at
// the end of its frame (its report, video and store are still finished); a second one ends
// the process at once (what the video holds up to its last key picture stays playable).
// SIGXFSZ is ignored: a file past its size limit fails its write.
void catchStopSignals();
// Lets them reach this thread again once a library has blocked them (the sound's JACK client
// blocks SIGPIPE on the thread that opens it).
void unblockStopSignals();
// The signal that asked for the stop; 0 while none has.
int stopSignal();
// The exit status of a run stopped by `signal`, as a shell gives it: 128 + its number.
int stoppedStatus(int signal);

} // namespace app
