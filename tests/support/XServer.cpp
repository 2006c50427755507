#include "tests/support/XServer.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace test_support
{
namespace
{
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

bool displayFound = false;
} // namespace

void prepareXServer()
{
    XSetErrorHandler(ignoreError);

    // The display JUCE opens: $DISPLAY, else the first one of this machine.
    const char* name = std::getenv("DISPLAY");
    auto* display = XOpenDisplay(name != nullptr ? name : ":0.0");
    if (display == nullptr)
        return;
    displayFound = true;

    // The atoms JUCE looks up only if they exist; a window manager would have made them.
    const char* names[] = { "WM_PROTOCOLS",        "WM_TAKE_FOCUS",   "WM_DELETE_WINDOW",
                            "_NET_WM_PING",        "WM_CHANGE_STATE", "WM_STATE",
                            "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",   "_NET_WM_STATE_HIDDEN" };
    for (auto* name : names)
        XInternAtom(display, name, False);
    XSync(display, False);
    // Kept open: an X server forgets its atoms when its last client leaves.
    static Display* const keptOpen = display;
    (void) keptOpen;
}

bool hasDisplay()
{
    return displayFound;
}
} // namespace test_support
