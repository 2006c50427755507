/*
 * Plays and draws a vertical keyboard with the lowest key at the bottom; paint draws only the lit
 * keys. keyAt maps a point to a key index counted from kLowestNote. press turns presses and drags
 * into a single held note through the listener, and mouseUp releases it. litKeys says which keys
 * to light. repaintChangedKeys repaints the keys that differ from shownLit or that a paint marked
 * stale. keyRectangle and keyBounds supply the areas both parts use.
 */
#include "editor/controls/VerticalKeyboard.h"

#include "editor/controls/HalfSize.h"

#include <algorithm>

namespace
{
// Where each black key's band starts above its octave's bottom edge, by semitone.
int blackBandStart(int semitone) noexcept
{
    for (int b = 0; b < 5; ++b)
        if (EditorLayout::blackKeySemitones[b] == semitone)
            return EditorLayout::blackKeyBands[b];
    // A semitone that is not among the five listed black ones gives -1.
    return -1;
}

// Steps from one white key to the next, and from one black key to the next, by semitone.
constexpr int whiteStep[12] = { 2, 0, 2, 0, 1, 2, 0, 2, 0, 2, 0, 1 };
// Each table is non-zero only where its loop in paint lands. Starting from 0, the white keys go 0,
// 2, 4, 5, 7, 9, 11, 12; starting from 1, the black keys go 1, 3, 6, 8, 10, 13.
constexpr int blackStep[12] = { 0, 2, 0, 3, 0, 0, 2, 0, 2, 0, 3, 0 };

// The lit white-key frame by semitone (C, D, E, F, G, A, B).
constexpr int whiteFrame[12] = { 0, 0, 1, 0, 2, 0, 0, 3, 0, 4, 0, 2 };
constexpr int kLowestPlayableFrame = 5;
constexpr int kTopKeyFrame = 2;
} // namespace

IzorvidJUCEVerticalKeyboardControl::IzorvidJUCEVerticalKeyboardControl(
    IzorvidJUCEKeyboardControl_Notifications* listenerToUse, const juce::Image& whiteKeyStrip,
    const juce::Image& blackKeyImage)
    : listener(listenerToUse), whiteKeys(whiteKeyStrip), blackKey(blackKeyImage)
{
    if (whiteKeys.isValid())
    {
        // A strip at least as high as it is wide counts as kWhiteFrames frames stacked top to
        // bottom; otherwise the frames lie side by side.
        const bool stacked = whiteKeys.getHeight() >= whiteKeys.getWidth();
        whiteFrameWidth = stacked ? whiteKeys.getWidth() : whiteKeys.getWidth() / kWhiteFrames;
        whiteFrameHeight = stacked ? whiteKeys.getHeight() / kWhiteFrames : whiteKeys.getHeight();
        // All the geometry follows from these two heights; they stay 0 for an invalid image, and
        // keyAt and paint check for that.
        whiteKeyHeight = whiteKeys.getHeight() / 16;
        octaveHeight = 7 * whiteKeyHeight;
    }
}

IzorvidJUCEVerticalKeyboardControl::~IzorvidJUCEVerticalKeyboardControl() = default;

void IzorvidJUCEVerticalKeyboardControl::resized()
{
    // Clicks may come before the first paint, and paint does nothing while drawing is off.
    area = getLocalBounds();
}

int IzorvidJUCEVerticalKeyboardControl::keyAt(int x, int y) const noexcept
{
    if (octaveHeight <= 0 || whiteKeyHeight <= 0)
        return -1;
    if (x < area.getX() || x >= area.getRight() || y < area.getY() || y >= area.getBottom())
        return -1;

    // u counts up from the bottom edge. Example: with whiteKeyHeight 20, octaveHeight is 140; with
    // a height of 300, y 10 gives u 290, octave 2 and r 10.
    const int u = area.getHeight() - y;
    const int octave = u / octaveHeight;
    const int r = u - octave * octaveHeight;

    const int blackBandHeight = blackKey.getHeight() / 2;
    // Black keys are tried first, only within the black image's half-width column, only for
    // octaves below kOctaveCount and only where r is at least 12. A miss falls through to the
    // white keys.
    if (blackBandHeight > 0 && x < blackKey.getWidth() / 2 && octave < kOctaveCount && r >= 12)
        for (int semitone : EditorLayout::blackKeySemitones)
        {
            const int start = blackBandStart(semitone);
            if (r >= start && r < start + blackBandHeight)
                return 12 * octave + semitone;
        }

    const int w = r / whiteKeyHeight;
    // White key w within the octave maps to semitones 0, 2, 4, 5, 7, 9, 11. In the example, r 10
    // gives w 0, so the key is 24.
    const int semitone = 2 * w - (w >= 3 ? 1 : 0);
    return 12 * octave + semitone;
}

void IzorvidJUCEVerticalKeyboardControl::setAnimate(bool shouldAnimate)
{
    animate.store(shouldAnimate);
    juce::MessageManager::callAsync(
        [safe = juce::Component::SafePointer<juce::Component>(this)]
        {
            if (safe != nullptr)
                safe->repaint();
        });
}

void IzorvidJUCEVerticalKeyboardControl::mouseDown(const juce::MouseEvent& e)
{
    press(e.x, e.y);
}

void IzorvidJUCEVerticalKeyboardControl::mouseDrag(const juce::MouseEvent& e)
{
    press(e.x, e.y);
}

void IzorvidJUCEVerticalKeyboardControl::press(int x, int y)
{
    int k = keyAt(x, y);
    if (k == kFirstKey - 1)
    {
        // The black key just below the lowest playable key: a click on its top edge means the E.
        y -= 10;
        k = keyAt(x, y);
    }
    // Keys above kLastKey are ignored, and keys below kFirstKey only cause a repaint.
    if (k > kLastKey)
        return;
    if (k < kFirstKey)
    {
        repaint();
        return;
    }
    if (k == pressedKey)
        return;

    if (listener != nullptr)
    {
        bool sounding = false;
        // A key that is already sounding from elsewhere is left alone. Otherwise the held key is
        // released first, so only one note is held at a time.
        if (listener->getKeyState(kLowestNote + k, sounding) && sounding)
            return;
        if (pressedKey >= 0)
            listener->keyboardNoteOff(kMidiChannel, pressedKey + kLowestNote, 0.0f, true);
    }
    pressedKey = k;
    if (listener != nullptr)
    {
        // Velocity grows with y: y 50 gives 90/127, about 0.71, and from y 71 upwards it is capped
        // at 1.
        const float velocity = (float) std::min(127.0, y * 1.8) / 127.0f;
        listener->keyboardNoteOn(kMidiChannel, k + kLowestNote, velocity);
    }
    repaint();
}

void IzorvidJUCEVerticalKeyboardControl::mouseUp(const juce::MouseEvent&)
{
    if (pressedKey < 0)
        return;
    if (listener != nullptr)
        listener->keyboardNoteOff(kMidiChannel, pressedKey + kLowestNote, 0.0f, true);
    pressedKey = -1;
    repaint();
}

bool IzorvidJUCEVerticalKeyboardControl::isSounding(int index)
{
    bool sounding = false;
    return listener != nullptr && listener->getKeyState(index + kLowestNote, sounding) && sounding;
}

bool IzorvidJUCEVerticalKeyboardControl::isBlackKey(int index) noexcept
{
    // The black semitones are the ones with no white step: 1, 3, 6, 8 and 10.
    return whiteStep[index % 12] == 0;
}

IzorvidJUCEVerticalKeyboardControl::KeySet IzorvidJUCEVerticalKeyboardControl::litKeys()
{
    KeySet lit = 0;
    if (! animate.load() || whiteKeyHeight <= 0)
        return lit;
    // Black keys light only if the black image has height to draw them. The held key lights even
    // when the listener does not report it as sounding.
    const bool blackKeysDrawn = blackKey.getHeight() / 2 > 0;
    for (int i = 0; i <= kLastKey; ++i)
        if ((blackKeysDrawn || ! isBlackKey(i)) && (isSounding(i) || i == pressedKey))
            lit |= bit(i);
    return lit;
}

juce::Rectangle<int> IzorvidJUCEVerticalKeyboardControl::keyRectangle(int index) const
{
    const int octave = index / 12;
    const int semitone = index % 12;
    if (isBlackKey(index))
    {
        const int blackHeight = blackKey.getHeight() / 2;
        return { 0, getHeight() - octave * octaveHeight - blackBandStart(semitone) - blackHeight,
                 blackKey.getWidth() / 2, blackHeight };
    }
    // White keys stack upwards from the bottom edge, seven to an octave.
    constexpr int whiteBelow[12] = { 0, 0, 1, 0, 2, 3, 0, 4, 0, 5, 0, 6 };
    // Example: D in octave 1, index 14, has ordinal 8, so its top lies nine white-key heights
    // above the bottom edge.
    const int ordinal = 7 * octave + whiteBelow[semitone];
    return { 0, getHeight() - (ordinal + 1) * whiteKeyHeight, whiteKeys.getWidth() / 2, whiteKeyHeight };
}

juce::Rectangle<int> IzorvidJUCEVerticalKeyboardControl::keyBounds(int index) const
{
    const auto r = keyRectangle(index);
    const auto image = isBlackKey(index)
        ? juce::Rectangle<int>(r.getX() - 1, r.getY(), blackKey.getWidth() / 2, blackKey.getHeight() / 2)
        : juce::Rectangle<int>(r.getX(), r.getY(), whiteFrameWidth / 2, whiteFrameHeight / 2);
    return r.getUnion(image).expanded(1); // a pixel more, for the filtering at the image's edges
}

void IzorvidJUCEVerticalKeyboardControl::noteDrawn(juce::Graphics& g, KeySet drawn)
{
    // Keys inside this clip that were painted differently from what shownLit records are marked
    // stale, so the next tick repaints them even if litKeys then agrees with shownLit.
    const KeySet differing = drawn ^ shownLit;
    for (int i = 0; i <= kLastKey; ++i)
        if ((differing & bit(i)) != 0 && g.clipRegionIntersects(keyBounds(i)))
            staleKeys |= bit(i);
}

void IzorvidJUCEVerticalKeyboardControl::repaintChangedKeys()
{
    const KeySet lit = litKeys();
    // shownLit is updated before the repaints are requested, because the paints they trigger
    // compare what they draw against it.
    const KeySet changed = (lit ^ shownLit) | staleKeys;
    shownLit = lit;
    staleKeys = 0;
    for (int i = 0; i <= kLastKey; ++i)
        if ((changed & bit(i)) != 0)
            repaint(keyBounds(i));
}

void IzorvidJUCEVerticalKeyboardControl::paint(juce::Graphics& g)
{
    if (! animate.load())
    {
        // With drawing off nothing is drawn, so every key inside the clip that shownLit records as
        // lit is marked stale.
        noteDrawn(g, 0);
        return;
    }
    area = getLocalBounds();
    if (whiteKeyHeight <= 0)
        return;

    const KeySet lit = litKeys();
    noteDrawn(g, lit);

    // White keys from the bottom up (the top key with semitone 0), then the black keys over them.
    for (int i = 0; i <= kLastKey; i += whiteStep[i % 12])
        if ((lit & bit(i)) != 0)
            drawKey(g, keyRectangle(i), i, i == kLastKey ? 0 : i % 12, false);
    if (blackKey.getHeight() / 2 <= 0)
        return;
    for (int i = 1; i <= kLastKey; i += blackStep[i % 12])
        if ((lit & bit(i)) != 0)
            drawKey(g, keyRectangle(i), i, i % 12, true);
}

void IzorvidJUCEVerticalKeyboardControl::drawKey(juce::Graphics& g, juce::Rectangle<int> r, int index, int semitone,
                                                 bool isBlack)
{
    if (index < kFirstKey || index > kLastKey)
        return;

    // The lowest playable key and the top key take their own frames from the white strip. Other
    // black keys draw the whole black image one pixel to the left, and other white keys use their
    // semitone's frame.
    int frame = -1;
    if (index == kFirstKey)
        frame = kLowestPlayableFrame;
    else if (index == kLastKey)
        frame = kTopKeyFrame;
    else if (isBlack)
    {
        drawHalfSize(g, blackKey, r.getX() - 1, r.getY());
        return;
    }
    else
        frame = whiteFrame[semitone % 12];

    const bool stacked = whiteKeys.getHeight() >= whiteKeys.getWidth();
    // The frame's source offset runs down a stacked strip and across a side-by-side one; for
    // example, frame 3 starts three frame heights or three frame widths in.
    drawHalfSizeFrame(g, whiteKeys, r.getX(), r.getY(), whiteFrameWidth, whiteFrameHeight,
                      stacked ? 0 : frame * whiteFrameWidth, stacked ? frame * whiteFrameHeight : 0);
}
