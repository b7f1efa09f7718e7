#include "app/stop_signal.hpp"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace app {

namespace {
volatile std::sig_atomic_t caught = 0;

extern "C" void onStopSignal(int signal)
{
    if (caught) ::_exit(stoppedStatus(signal)); // the teardown is not waited for twice
    caught = signal;
}
} // namespace

void catchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int stopSignal() { return caught; }

int stoppedStatus(int signal) { return 128 + signal; }

} // namespace app
