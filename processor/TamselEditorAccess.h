#pragma once

class MidiLearnControl;

/** What the processor asks of its open editor. The editor registers itself with the
    processor when it opens and unregisters first thing when it closes, both under the
    processor's editor lock; the processor calls these only while it holds that lock. */
class TamselEditorAccess
{
public:
    /** Switches the on-screen keyboard's and the neck display's drawing on or off. */
    virtual void setLiveDisplay(bool animate) = 0;
    /** Shows the device's sample rate in the version label. */
    virtual void showSampleRate(double sampleRate) = 0;
    /** The controller row armed for MIDI learn, or none. */
    virtual MidiLearnControl* getArmedMidiLearnControl() = 0;
    /** Repaints the sample-download page. */
    virtual void repaintDownloadPage() = 0;
    /** Redraws the sample-download page's status text where it changed since it was drawn. */
    virtual void refreshDownloadStatusText() = 0;
    /** Closes the sample-download page. */
    virtual void closeDownloadPage() = 0;

protected:
    ~TamselEditorAccess() = default;
};
