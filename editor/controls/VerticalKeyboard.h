#pragma once

#include "editor/EditorLayout.h"
#include "editor/controls/KeyboardNotifications.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/** The on-screen keyboard: keys run upwards from the bottom, 12 indices per octave, key
    index k playing note k + 36; indices 4 to 35 are playable. Lit keys are drawn only for the
    keys that sound or are held. */
class IzorvidJUCEVerticalKeyboardControl : public juce::Component
{
public:
    static constexpr int kWhiteFrames = 8;
    static constexpr int kOctaveCount = EditorLayout::octaveCount;
    static constexpr int kLowestNote = EditorLayout::lowestNote;
    static constexpr int kFirstKey = EditorLayout::firstKey;
    static constexpr int kLastKey = EditorLayout::lastKey;
    static constexpr int kMidiChannel = 1;

    /** The listener is not owned; the images are the lit white-key strip and the lit black key. */
    IzorvidJUCEVerticalKeyboardControl(IzorvidJUCEKeyboardControl_Notifications* listener, const juce::Image& whiteKeys,
                                       const juce::Image& blackKey);
    ~IzorvidJUCEVerticalKeyboardControl() override;

    /** The key index at a point of the control, or -1 outside the keys. */
    int keyAt(int x, int y) const noexcept;
    /** The key held with the mouse, or -1. */
    int getPressedKey() const noexcept { return pressedKey; }

    /** Switches drawing on or off; callable from any thread, the repaint follows on the message thread. */
    void setAnimate(bool shouldAnimate);
    bool isAnimating() const noexcept { return animate.load(); }

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Draws one lit key in its rectangle. */
    virtual void drawKey(juce::Graphics& g, juce::Rectangle<int> r, int index, int semitone, bool isBlack);

private:
    void press(int x, int y);
    bool isSounding(int index);

    IzorvidJUCEKeyboardControl_Notifications* const listener;
    juce::Rectangle<int> area;
    juce::Image whiteKeys;
    juce::Image blackKey;
    int whiteFrameWidth = 0;
    int whiteFrameHeight = 0;
    int whiteKeyHeight = 0;
    int octaveHeight = 0;
    int pressedKey = -1;
    std::atomic<bool> animate { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IzorvidJUCEVerticalKeyboardControl)
};
