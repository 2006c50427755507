#include "tests/support/XServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace test_support
{
namespace
{
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

Display* keptOpen = nullptr;

} // namespace

void prepareXServer()
{
    XSetErrorHandler(ignoreError);

    // The display JUCE opens: $DISPLAY, else the first one of this machine.
    const char* name = std::getenv("DISPLAY");
    auto* display = XOpenDisplay(name != nullptr ? name : ":0.0");
    if (display == nullptr)
        return;

    // The atoms JUCE looks up only if they exist; a window manager would have made them.
    const char* names[] = { "WM_PROTOCOLS",        "WM_TAKE_FOCUS",   "WM_DELETE_WINDOW",
                            "_NET_WM_PING",        "WM_CHANGE_STATE", "WM_STATE",
                            "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",   "_NET_WM_STATE_HIDDEN" };
    for (auto* name : names)
        XInternAtom(display, name, False);
    XSync(display, False);
    // Kept open: an X server forgets its atoms when its last client leaves.
    keptOpen = display;
}

bool hasDisplay()
{
    return keptOpen != nullptr;
}

juce::Image captureScreen(juce::Rectangle<int> area)
{
    if (keptOpen == nullptr || area.isEmpty())
        return {};
    auto* image = XGetImage(keptOpen, DefaultRootWindow(keptOpen), area.getX(), area.getY(), (unsigned) area.getWidth(),
                            (unsigned) area.getHeight(), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    // Each channel from its mask: 8 bits a channel on a 24-bit screen.
    const auto channel = [](unsigned long pixel, unsigned long mask)
    {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0)
            mask >>= 1, ++shift;
        return (juce::uint8)(((pixel >> shift) & mask) * 255 / (mask != 0 ? mask : 1));
    };
    juce::Image result(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto pixel = XGetPixel(image, x, y);
            result.setPixelAt(x, y,
                              juce::Colour(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                           channel(pixel, image->blue_mask)));
        }
    XDestroyImage(image);
    return result;
}

bool movePointerTo(juce::Point<int> screenPosition)
{
    if (keptOpen == nullptr)
        return false;
    XTestFakeMotionEvent(keptOpen, -1, screenPosition.x, screenPosition.y, CurrentTime);
    XSync(keptOpen, False);
    return true;
}

bool clickLeftButton()
{
    if (keptOpen == nullptr)
        return false;
    for (const Bool down : { True, False })
        XTestFakeButtonEvent(keptOpen, 1, down, CurrentTime);
    XSync(keptOpen, False);
    return true;
}

} // namespace test_support
