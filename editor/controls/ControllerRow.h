#pragma once

#include "editor/EditorLayout.h"
#include "processor/TamselProcessorCallbacks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>

class IzorvidMIDI_JUCE_Control;

/** One row of the MIDI controller page: the controller number of one parameter, with arrows
    and a learn box. Its applyLearnedController is the one editor operation the audio thread
    calls: there it only claims the armed row and leaves the rest to the message thread. */
class IzorvidMIDI_CC_JUCE_Control : public juce::Component, public MidiLearnControl, private juce::AsyncUpdater
{
public:
    enum State
    {
        inactive = 0,
        shownState = 1,
        armed = 2
    };
    static constexpr int kWidth = EditorLayout::controllerRowWidth;
    static constexpr int kHeight = EditorLayout::controllerRowHeight;

    /** Places the row at (x, y) of the editor and reads its controller number. */
    IzorvidMIDI_CC_JUCE_Control(int x, int y, const juce::String& ccId, const juce::String& target, int64_t defaultCc,
                                IzorvidMIDI_JUCE_Control* page, TamselProcessorCallbacks* callbacks);
    ~IzorvidMIDI_CC_JUCE_Control() override;

    /** MIDI learn: on an armed row (or forced) the controller number becomes the row's. Unforced
        (the audio thread, under the synthesiser's locks) it only claims the armed row and
        keeps the number; the message thread stores it. Forced calls act at once. */
    void applyLearnedController(int controllerNumber, bool force = false) override;

    /** Stores a number the audio thread learned and left for the message thread, now rather
        than when its notification arrives; nothing when none is waiting. */
    void takePendingLearn();

    /** previousCc takes currentCc, which takes the parameter's value (kept without callbacks);
        the text follows. */
    void refreshFromParameter();
    /** Back from armed to shown, with the number read again. */
    void disarm();
    /** Stores the default controller number in the row's parameter and reads it back. */
    void applyDefault();

    int getState() const noexcept { return state.load(); }
    void setState(int newState) noexcept { state.store(newState); }
    const char* getText() const noexcept { return text; }

    void mouseUp(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

    // Read and written on the message thread only.
    const juce::String target;
    const juce::String ccId;
    const int64_t defaultCc;
    int64_t currentCc = 0;
    int64_t previousCc = 0;
    bool duplicate = false;

private:
    void handleAsyncUpdate() override;
    void storeNumber(int controllerNumber);
    void writeText();

    std::atomic<int> state { inactive };
    std::atomic<int> learnedNumber { -1 };
    juce::Image learnImage;
    const juce::Rectangle<int> textBox { EditorLayout::controllerTextBox.x, EditorLayout::controllerTextBox.y,
                                         EditorLayout::controllerTextBox.width,
                                         EditorLayout::controllerTextBox.height };
    char text[104] = {};
    IzorvidMIDI_JUCE_Control* const page;
    TamselProcessorCallbacks* const callbacks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IzorvidMIDI_CC_JUCE_Control)
};
