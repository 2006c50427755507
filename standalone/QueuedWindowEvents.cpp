// JUCE declares its X11 classes only with the X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "standalone/QueuedWindowEvents.h"

#if JUCE_LINUX || JUCE_BSD
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

// Xlib's hook for the step that turns each event read off the connection into a queued XEvent.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace
{
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

// The core events, KeyPress (2: JUCE's header takes away X's name for it) to MappingNotify;
// extension events keep their own converters.
constexpr int kFirstEvent = 2;
constexpr int kEndEvent = MappingNotify + 1;

struct Hook
{
    Display* display = nullptr;
    int wakeFd = -1;
    std::atomic<bool> woken { false };
    WireToEvent previous[kEndEvent] {};
    int users = 0;
};

Hook hook; // one X display in a process, as JUCE has

// Runs inside Xlib, with the display locked, for every core event it queues: calls no Xlib.
Bool queueEvent(Display* display, XEvent* event, xEvent* wire)
{
    const auto type = wire->u.u.type & 0x7f;
    const Bool kept = hook.previous[type](display, event, wire);
    if (! hook.woken.exchange(true))
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(hook.wakeFd, &one, sizeof one);
    }
    return kept;
}

// On the message thread, once the loop wakes: JUCE's reader takes what Xlib holds. Most wakes
// come from that reader's own reads and find the queue empty.
void handleQueued(int fd)
{
    std::uint64_t count = 0;
    [[maybe_unused]] const auto taken = ::read(fd, &count, sizeof count);
    hook.woken = false;
    if (hook.display == nullptr)
        return;

    auto* x11 = juce::X11Symbols::getInstance();
    int queued = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        queued = x11->xEventsQueued(hook.display, QueuedAlready); // counts, reads nothing
    }
    if (queued > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(x11->xConnectionNumber(hook.display));
}

void install()
{
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return;
    const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0)
        return;

    hook.display = display;
    hook.wakeFd = fd;
    hook.woken = false;
    juce::LinuxEventLoop::registerFdCallback(fd, handleQueued);
    juce::XWindowSystemUtilities::ScopedXLock lock;
    for (int type = kFirstEvent; type < kEndEvent; ++type)
        hook.previous[type] = XESetWireToEvent(display, type, queueEvent);
}

void uninstall()
{
    if (hook.display == nullptr)
        return;
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    if (windowSystem != nullptr && windowSystem->getDisplay() == hook.display)
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        // A converter set over ours since stays.
        for (int type = kFirstEvent; type < kEndEvent; ++type)
            if (auto current = XESetWireToEvent(hook.display, type, hook.previous[type]); current != queueEvent)
                XESetWireToEvent(hook.display, type, current);
    }
    juce::LinuxEventLoop::unregisterFdCallback(hook.wakeFd);
    ::close(hook.wakeFd);
    hook.wakeFd = -1;
    hook.display = nullptr;
}
} // namespace

QueuedWindowEvents::QueuedWindowEvents()
{
    if (hook.users++ == 0)
        install();
}

QueuedWindowEvents::~QueuedWindowEvents()
{
    if (--hook.users == 0)
        uninstall();
}
#else
QueuedWindowEvents::QueuedWindowEvents() = default;
QueuedWindowEvents::~QueuedWindowEvents() = default;
#endif
