#include "standalone/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <utility>
#include <unistd.h>

namespace
{
constexpr int kQuitSignals[] = { SIGINT, SIGTERM, SIGHUP };
constexpr int kSignalsThatForceTheEnd = 3;

std::atomic<int> writeEnd { -1 };
std::atomic<int> signalsReceived { 0 };
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free values");

// Only async-signal-safe calls here: the message thread may be the one that is stuck.
extern "C" void onSignal(int signalNumber)
{
    const int saved = errno;
    if (signalsReceived.fetch_add(1) + 1 >= kSignalsThatForceTheEnd)
    {
        // The quit under way hangs: the signal's own action ends the process once the handler
        // returns and the signal is unblocked.
        struct sigaction defaultAction
        {
        };
        defaultAction.sa_handler = SIG_DFL;
        sigemptyset(&defaultAction.sa_mask);
        ::sigaction(signalNumber, &defaultAction, nullptr);
        ::raise(signalNumber);
        errno = saved;
        return;
    }
    const char byte = 1;
    if (const int fd = writeEnd.load(); fd >= 0) [[maybe_unused]]
        auto written = ::write(fd, &byte, 1);
    errno = saved;
}

struct sigaction previousActions[std::size(kQuitSignals)];
bool installed[std::size(kQuitSignals)] {};

void install(int signalNumber, struct sigaction& previous)
{
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, &previous);
}

bool ignored(int signalNumber)
{
    struct sigaction current
    {
    };
    return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}
} // namespace

QuitSignals::QuitSignals(std::function<void()> onQuitSignal) : onQuit(std::move(onQuitSignal))
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd = fds[0];
    writeEnd = fds[1];
    signalsReceived = 0;
    juce::LinuxEventLoop::registerFdCallback(readEnd, [this](int) { drain(); });
    for (size_t i = 0; i < std::size(kQuitSignals); ++i)
    {
        // A hang-up ignored from the start (nohup) is the user's choice to outlive the terminal.
        if (kQuitSignals[i] == SIGHUP && ignored(SIGHUP))
            continue;
        install(kQuitSignals[i], previousActions[i]);
        installed[i] = true;
    }
}

QuitSignals::~QuitSignals()
{
    if (readEnd < 0)
        return;
    for (size_t i = 0; i < std::size(kQuitSignals); ++i)
        if (std::exchange(installed[i], false))
            ::sigaction(kQuitSignals[i], &previousActions[i], nullptr);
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
