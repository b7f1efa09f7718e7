#include "app/stop_signal.hpp"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace app {

namespace {
volatile std::sig_atomic_t caught = 0;
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void onStopSignal(int signal)
{
    // A console whose reader went raises one at every line the stop itself logs: not a second ask.
    if (caught && signal == SIGPIPE) return;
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
    // A closed terminal or a console pipe whose reader went is a stop like any other: the
    // run's outputs still matter.
    for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
    // A file grown past its limit (ulimit -f) is a failed write, told as such, not the end.
    std::signal(SIGXFSZ, SIG_IGN);
}

void unblockStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : kStopSignals) sigaddset(&signals, signal);
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

int stopSignal() { return caught; }

int stoppedStatus(int signal) { return 128 + signal; }

} // namespace app
