#include "standalone/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
std::atomic<int> writeEnd { -1 };
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free descriptor");

extern "C" void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    if (const int fd = writeEnd.load(); fd >= 0) [[maybe_unused]]
        auto written = ::write(fd, &byte, 1);
    errno = saved;
}

void install(int signalNumber, void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}
} // namespace

QuitSignals::QuitSignals(std::function<void()> onQuitSignal) : onQuit(std::move(onQuitSignal))
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd = fds[0];
    writeEnd = fds[1];
    juce::LinuxEventLoop::registerFdCallback(readEnd, [this](int) { drain(); });
    install(SIGINT, onSignal);
    install(SIGTERM, onSignal);
}

QuitSignals::~QuitSignals()
{
    if (readEnd < 0)
        return;
    install(SIGINT, SIG_DFL);
    install(SIGTERM, SIG_DFL);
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
