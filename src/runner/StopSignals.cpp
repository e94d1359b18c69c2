/*
 * The handler records the first signal and wakes a detached watcher thread, which ends the process
 * unless the loops have done so by then.
 */
#include "runner/StopSignals.h"

#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/core/FileWrite.h"

namespace morva {
namespace {

std::atomic<int> caught{0};
sem_t wakeWatcher;

void onStopSignal(int sig) {
    int none = 0;
    if (!caught.compare_exchange_strong(none, sig)) _exit(128 + sig); // the second: at once
    sem_post(&wakeWatcher);                                           // async-signal-safe, unlike anything that locks
}

void watch() {
    while (sem_wait(&wakeWatcher) != 0 && errno == EINTR) {}
    using namespace std::chrono_literals;
    // The loops end the program well within this when they get to look.
    std::this_thread::sleep_for(500ms);
    // At most 40 waits of 10 ms, so a write that never finishes adds only about 400 ms.
    for (int i = 0; i < 40 && filesBeingWritten.load() > 0; ++i) std::this_thread::sleep_for(10ms);
    _exit(128 + caught.load());
}

} // namespace

void installStopSignals() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The semaphore must be ready before the watcher waits on it or a handler posts to it.
    sem_init(&wakeWatcher, 0, 0);
    std::thread(watch).detach();
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

bool stopRequested() { return caught.load(std::memory_order_relaxed) != 0; }

// SIGINT is 2 on Linux, so it gives 130.
int stopExitCode() {
    const int sig = caught.load();
    return sig ? 128 + sig : 0;
}

} // namespace morva
