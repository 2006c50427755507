#include "standalone/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <utility>
#include <unistd.h>

namespace
{
constexpr int kQuitSignals[] = { SIGINT, SIGTERM, SIGHUP };
constexpr std::int64_t kNoSignalYet = -1;

std::atomic<int> writeEnd { -1 };
std::atomic<int> signalsReceived { 0 };
std::atomic<std::int64_t> firstSignalNs { kNoSignalYet };
std::atomic<std::int64_t> forceAfterNs { 0 };
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free values");
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "the signal handler needs lock-free values");

// Written before the handlers are installed, so that the handler only has to write it out.
char secondSignalNotice[200];
std::atomic<int> secondSignalNoticeLength { 0 };

std::int64_t monotonicNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t { now.tv_sec } * 1000000000 + now.tv_nsec;
}

void endByDefaultAction(int signalNumber)
{
    // The signal's own action ends the process once the handler returns and the signal is
    // unblocked.
    struct sigaction defaultAction
    {
    };
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signalNumber, &defaultAction, nullptr);
    ::raise(signalNumber);
}

// Only async-signal-safe calls here: the message thread may be the one that is stuck.
extern "C" void onSignal(int signalNumber)
{
    const int saved = errno;
    const auto now = monotonicNs();
    auto first = kNoSignalYet;
    // Handlers of different signals may run at once on different threads: whichever stores its
    // time first is the first signal.
    if (! firstSignalNs.compare_exchange_strong(first, now) && now - first >= forceAfterNs.load())
    {
        // So long after the first signal, the quit under way hangs.
        endByDefaultAction(signalNumber);
        errno = saved;
        return;
    }
    if (signalsReceived.fetch_add(1) == 1) [[maybe_unused]]
        auto written = ::write(STDERR_FILENO, secondSignalNotice, (size_t) secondSignalNoticeLength.load());
    const char byte = 1;
    if (const int fd = writeEnd.load(); fd >= 0) [[maybe_unused]]
        auto written = ::write(fd, &byte, 1);
    errno = saved;
}

bool wasIgnored[std::size(kQuitSignals)] {};
bool installed[std::size(kQuitSignals)] {};

/** Installs the handler; true when the signal was ignored before. */
bool install(int signalNumber)
{
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    struct sigaction previous
    {
    };
    ::sigaction(signalNumber, &action, &previous);
    return previous.sa_handler == SIG_IGN;
}

bool ignored(int signalNumber)
{
    struct sigaction current
    {
    };
    return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void restore(int signalNumber, bool toIgnored)
{
    struct sigaction action
    {
    };
    action.sa_handler = toIgnored ? SIG_IGN : SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
}
} // namespace

QuitSignals::QuitSignals(std::function<void()> onQuitSignal, std::chrono::milliseconds forceAfter)
    : onQuit(std::move(onQuitSignal))
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd = fds[0];
    writeEnd = fds[1];
    signalsReceived = 0;
    firstSignalNs = kNoSignalYet;
    forceAfterNs = std::chrono::nanoseconds(forceAfter).count();
    const int length = std::snprintf(secondSignalNotice, sizeof(secondSignalNotice),
                                     "Saving the settings before quitting. A quit signal %g s or more after the "
                                     "first ends the application at once.\n",
                                     (double) forceAfter.count() / 1000.0);
    secondSignalNoticeLength = juce::jlimit(0, (int) sizeof(secondSignalNotice) - 1, length);
    juce::LinuxEventLoop::registerFdCallback(readEnd, [this](int) { drain(); });
    for (size_t i = 0; i < std::size(kQuitSignals); ++i)
    {
        // A hang-up ignored from the start (nohup) is the user's choice to outlive the terminal.
        if (kQuitSignals[i] == SIGHUP && ignored(SIGHUP))
            continue;
        wasIgnored[i] = install(kQuitSignals[i]);
        installed[i] = true;
    }
}

QuitSignals::~QuitSignals()
{
    if (readEnd < 0)
        return;
    for (size_t i = 0; i < std::size(kQuitSignals); ++i)
        if (std::exchange(installed[i], false))
            restore(kQuitSignals[i], wasIgnored[i]);
    juce::LinuxEventLoop::unregisterFdCallback(readEnd);
    const int fd = writeEnd.exchange(-1);
    ::close(fd);
    ::close(readEnd);
}

void QuitSignals::drain()
{
    char buffer[16];
    bool signalled = false;
    while (::read(readEnd, buffer, sizeof(buffer)) > 0)
        signalled = true;
    if (signalled && onQuit)
        onQuit();
}
