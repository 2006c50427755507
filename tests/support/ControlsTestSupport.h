#pragma once

// Helpers for the editor-control tests: synthetic mouse events, a launcher that records
// instead of opening, and snapshots written into the build folder.

#include "editor/controls/DesktopLauncher.h"
#include "tests/support/Snapshot.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace controls_test
{
/** A mouse event at (x, y) of the component, as JUCE would deliver it there. */
inline juce::MouseEvent mouseAt(juce::Component& c, int x, int y, int clicks = 1,
                                juce::ModifierKeys modifiers = juce::ModifierKeys())
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> p((float) x, (float) y);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(source, p, modifiers, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c,
                            &c, now, p, now, clicks, false);
}

/** Clicks: a mouse-down and a mouse-up at the same point. */
inline void click(juce::Component& c, int x, int y)
{
    c.mouseDown(mouseAt(c, x, y));
    c.mouseUp(mouseAt(c, x, y));
}

/** A launcher that records what the controls would open, after the launcher's own checks. */
class RecordingLauncher : public DesktopLauncher
{
public:
    juce::StringArray opened;

protected:
    bool launch(const juce::String& target) override
    {
        opened.add(target);
        return true;
    }
};

/** Installs a recording launcher as the process's launcher while it lives. */
struct ScopedRecordingLauncher
{
    ScopedRecordingLauncher() { DesktopLauncher::setForTesting(&launcher); }
    ~ScopedRecordingLauncher() { DesktopLauncher::setForTesting(nullptr); }
    RecordingLauncher launcher;
};

/** Writes a snapshot of the component into <build>/snapshots/<name>.png; returns the file. */
inline juce::File writeSnapshot(juce::Component& c, const juce::String& name)
{
    return test_snapshot::writeComponent(c,
                                         juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                                             .getParentDirectory()
                                             .getChildFile("snapshots"),
                                         name);
}
} // namespace controls_test
