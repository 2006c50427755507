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
    return -1;
}

// Steps from one white key to the next, and from one black key to the next, by semitone.
constexpr int whiteStep[12] = { 2, 0, 2, 0, 1, 2, 0, 2, 0, 2, 0, 1 };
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
        const bool stacked = whiteKeys.getHeight() >= whiteKeys.getWidth();
        whiteFrameWidth = stacked ? whiteKeys.getWidth() : whiteKeys.getWidth() / kWhiteFrames;
        whiteFrameHeight = stacked ? whiteKeys.getHeight() / kWhiteFrames : whiteKeys.getHeight();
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

    const int u = area.getHeight() - y;
    const int octave = u / octaveHeight;
    const int r = u - octave * octaveHeight;

    const int blackBandHeight = blackKey.getHeight() / 2;
    if (blackBandHeight > 0 && x < blackKey.getWidth() / 2 && octave < kOctaveCount && r >= 12)
        for (int semitone : EditorLayout::blackKeySemitones)
        {
            const int start = blackBandStart(semitone);
            if (r >= start && r < start + blackBandHeight)
                return 12 * octave + semitone;
        }

    const int w = r / whiteKeyHeight;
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
        if (listener->getKeyState(kLowestNote + k, sounding) && sounding)
            return;
        if (pressedKey >= 0)
            listener->keyboardNoteOff(kMidiChannel, pressedKey + kLowestNote, 0.0f, true);
    }
    pressedKey = k;
    if (listener != nullptr)
    {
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

void IzorvidJUCEVerticalKeyboardControl::paint(juce::Graphics& g)
{
    if (! animate.load())
        return;
    area = getLocalBounds();
    if (whiteKeyHeight <= 0)
        return;

    juce::Rectangle<int> r(0, getHeight() - whiteKeyHeight, whiteKeys.getWidth() / 2, whiteKeyHeight);
    int i = 0;
    while (i < kLastKey)
    {
        if (isSounding(i) || i == pressedKey)
            drawKey(g, r, i, i % 12, false);
        r.translate(0, -whiteKeyHeight);
        i += whiteStep[i % 12];
    }
    if (isSounding(i) || i == pressedKey)
        drawKey(g, r, i, 0, false);

    const int blackHeight = blackKey.getHeight() / 2;
    if (blackHeight <= 0)
        return;
    int base = getHeight();
    for (int k = 1;;)
    {
        const int semitone = k % 12;
        const juce::Rectangle<int> key(0, base - blackBandStart(semitone) - blackHeight, blackKey.getWidth() / 2,
                                       blackHeight);
        if (isSounding(k) || k == pressedKey)
            drawKey(g, key, k, semitone, true);
        const int next = k + blackStep[semitone];
        if (semitone == 10)
            base -= octaveHeight;
        if (next > kLastKey)
            break;
        k = next;
    }
}

void IzorvidJUCEVerticalKeyboardControl::drawKey(juce::Graphics& g, juce::Rectangle<int> r, int index, int semitone,
                                                 bool isBlack)
{
    if (index < kFirstKey || index > kLastKey)
        return;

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
    drawHalfSizeFrame(g, whiteKeys, r.getX(), r.getY(), whiteFrameWidth, whiteFrameHeight,
                      stacked ? 0 : frame * whiteFrameWidth, stacked ? frame * whiteFrameHeight : 0);
}
