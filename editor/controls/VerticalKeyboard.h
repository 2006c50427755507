#pragma once

#include "editor/EditorLayout.h"
#include "editor/controls/KeyboardNotifications.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>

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

    /** Repaints only the keys whose lit state differs from what the screen shows; the editor's
        timer calls it every tick, so a key that starts or stops sounding shows at the next tick. */
    void repaintChangedKeys();

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Draws one lit key in its rectangle. */
    virtual void drawKey(juce::Graphics& g, juce::Rectangle<int> r, int index, int semitone, bool isBlack);

private:
    /** One bit per key index (0 to kLastKey). */
    using KeySet = std::uint64_t;
    static constexpr KeySet bit(int index) noexcept { return KeySet { 1 } << index; }

    void press(int x, int y);
    bool isSounding(int index);
    static bool isBlackKey(int index) noexcept;
    /** The keys that paint draws lit now: sounding or held, while drawing is on. */
    KeySet litKeys();
    /** The rectangle a key's lit image is drawn for (drawKey's r). */
    juce::Rectangle<int> keyRectangle(int index) const;
    /** Every pixel a key's lit image can cover. */
    juce::Rectangle<int> keyBounds(int index) const;
    /** Marks the keys that this paint drew in another state than repaintChangedKeys last asked for. */
    void noteDrawn(juce::Graphics& g, KeySet drawn);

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
    KeySet shownLit = 0;  // the lit keys as the last repaintChangedKeys found them
    KeySet staleKeys = 0; // keys a paint drew otherwise since then

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IzorvidJUCEVerticalKeyboardControl)
};
