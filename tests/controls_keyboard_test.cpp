/*
 * Tests the vertical keyboard control: how keyAt maps a point to a key index, how mouse down, drag
 * and up become note-on and note-off calls on its listener, that it plays with drawing off, and
 * that a click reaches a real synthesiser voice. RecordingKeys logs each call as a string and
 * answers getKeyState from a set of notes said to be sounding. makeKeyboard gives the control the
 * editor's size, so the cases' coordinates follow the real layout.
 */
#include "editor/controls/VerticalKeyboard.h"
#include "resources/ArtworkImages.h"
#include "support/ControlsTestSupport.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <set>

using controls_test::mouseAt;

namespace
{
// A listener that records each call as text, so a case compares the whole call sequence at once.
struct RecordingKeys : IzorvidJUCEKeyboardControl_Notifications
{
    juce::StringArray calls;
    std::set<int> sounding; // notes that answer "sounding"

    void keyboardNoteOn(int channel, int note, float velocity) override
    {
        // Velocity is written with two decimals, so a full strike reads "1.00".
        calls.add("on " + juce::String(channel) + " " + juce::String(note) + " " + juce::String(velocity, 2));
    }
    void keyboardNoteOff(int channel, int note, float velocity, bool tailOff) override
    {
        // " tail" is added only when the release asks for a tail-off.
        calls.add("off " + juce::String(channel) + " " + juce::String(note) + (tailOff ? " tail" : ""));
    }
    // Always answers true and marks as sounding only the notes in the set; the drag case shows the
    // keyboard then neither strikes such a note nor releases the held one.
    bool getKeyState(int note, bool& isSounding) override
    {
        isSounding = sounding.count(note) > 0;
        return true;
    }
};

// The editor places the keyboard at 120 x 570: white keys 19 px high, octaves 133 px.
std::unique_ptr<IzorvidJUCEVerticalKeyboardControl>
makeKeyboard(IzorvidJUCEKeyboardControl_Notifications* l, juce::Image white = ArtworkImages::get("keys_white.png"),
             juce::Image black = ArtworkImages::get("key_black.png"))
{
    auto k = std::make_unique<IzorvidJUCEVerticalKeyboardControl>(l, white, black);
    // 120 x 570 is the size the cases rely on; keyAt takes points in the control's own
    // coordinates.
    k->setBounds(1118, -41, 120, 570);
    return k;
}
} // namespace

// Worked example for the top case: y 1 lies 569 px above the bottom edge at 570; 569 - 4 x 133 =
// 37 into octave 4, and 37 / 19 gives the second white key, D, so the index is 4 x 12 + 2 = 50.
// Likewise y 525 is 45 px up, the third white key, E, index 4.
TEST(VerticalKeyboard, KeyAtPoint)
{
    auto keyboard = makeKeyboard(nullptr);
    struct Case
    {
        int x, y, key;
        const char* why;
    } cases[] = {
        { 100, 565, 0, "the lowest C at the bottom edge" },
        { 100, 525, 4, "the lowest playable E" },
        { 50, 558, 1, "C sharp band starts 12 px above the octave's edge" },
        { 100, 558, 0, "right of the black keys the same height is white" },
        { 50, 530, 3, "D sharp band" },
        { 50, 235, 30, "F sharp of octave 2" },
        { 100, 1, 50, "top of the control: a white D of octave 4, beyond the playable keys" },
        { 50, 1, 51, "the black band there too" },
        { 120, 300, -1, "right of the area" },
        { -1, 300, -1, "left of the area" },
        { 100, 570, -1, "below the area" },
    };
    // Points on the right edge (x 120) or at y 570 fall outside the area and give -1.
    for (const auto& c : cases)
        EXPECT_EQ(keyboard->keyAt(c.x, c.y), c.key) << c.why;

    // Without a white-key image there is no key height to divide by, so every point gives -1.
    auto noWhite = makeKeyboard(nullptr, {}, ArtworkImages::get("key_black.png"));
    EXPECT_EQ(noWhite->keyAt(50, 558), -1) << "no white-key image: no keys and no division by zero";
    // Without a black-key image the black bands are white, so the C sharp point gives C.
    auto noBlack = makeKeyboard(nullptr, ArtworkImages::get("keys_white.png"), {});
    EXPECT_EQ(noBlack->keyAt(50, 558), 0) << "no black-key image: only white keys";
}

TEST(VerticalKeyboard, ClicksDragsAndReleases)
{
    // One mouse event of a case, in keyboard coordinates.
    struct Step
    {
        enum Kind
        {
            down,
            drag,
            up
        } kind;
        int x, y;
    };
    struct Case
    {
        const char* why;
        std::vector<Step> steps;
        std::set<int> sounding;
        juce::StringArray expected;
        // The key still pressed after the last step, -1 for none.
        int pressedAfter;
    } cases[] = {
        { "index 0 lies below the playable keys: only a repaint", { { Step::down, 100, 565 } }, {}, {}, -1 },
        { "index 4 plays note 40 at full velocity", { { Step::down, 100, 525 } }, {}, { "on 1 40 1.00" }, 4 },
        { "the D sharp under the E is tried 10 px higher and plays the E",
          { { Step::down, 50, 530 } },
          {},
          { "on 1 40 1.00" },
          4 },
        { "still D sharp 10 px higher: nothing", { { Step::down, 50, 536 } }, {}, {}, -1 },
        { "dragging onto the next key releases the held one first",
          { { Step::down, 100, 525 }, { Step::drag, 100, 505 } },
          {},
          { "on 1 40 1.00", "off 1 40 tail", "on 1 41 1.00" },
          5 },
        { "dragging within the held key strikes nothing",
          { { Step::down, 100, 525 }, { Step::drag, 100, 520 } },
          {},
          { "on 1 40 1.00" },
          4 },
        { "a key that still sounds is neither struck nor releases the held key",
          { { Step::down, 100, 525 }, { Step::drag, 100, 505 } },
          { 41 },
          { "on 1 40 1.00" },
          4 },
        { "mouse up releases the held key",
          { { Step::down, 100, 525 }, { Step::up, 100, 525 } },
          {},
          { "on 1 40 1.00", "off 1 40 tail" },
          -1 },
        { "mouse up without a held key does nothing", { { Step::up, 100, 525 } }, {}, {}, -1 },
    };
    // A fresh listener and keyboard per case, so no held key carries over.
    for (auto& c : cases)
    {
        RecordingKeys keys;
        keys.sounding = c.sounding;
        auto keyboard = makeKeyboard(&keys);
        for (const auto& s : c.steps)
        {
            const auto e = mouseAt(*keyboard, s.x, s.y);
            if (s.kind == Step::down)
                keyboard->mouseDown(e);
            else if (s.kind == Step::drag)
                keyboard->mouseDrag(e);
            else
                keyboard->mouseUp(e);
        }
        EXPECT_EQ(keys.calls, c.expected) << c.why;
        EXPECT_EQ(keyboard->getPressedKey(), c.pressedAfter) << c.why;
    }
}

TEST(VerticalKeyboard, PlaysBeforeTheFirstPaintAndWithDrawingOff)
{
    RecordingKeys keys;
    auto keyboard = makeKeyboard(&keys);
    // With drawing off, the click must still play although no paint has ever happened.
    keyboard->setAnimate(false);
    keyboard->mouseDown(mouseAt(*keyboard, 100, 525));
    EXPECT_EQ(keys.calls, juce::StringArray { "on 1 40 1.00" });

    // Nothing is drawn while drawing is off, even for the held key.
    juce::Image canvas(juce::Image::ARGB, 120, 570, true);
    juce::Graphics g(canvas);
    keyboard->paintEntireComponent(g, false);
    bool anyPixel = false;
    // The scan stops at the first pixel that is not fully transparent.
    for (int y = 0; y < 570 && ! anyPixel; ++y)
        for (int x = 0; x < 120 && ! anyPixel; ++x)
            anyPixel = canvas.getPixelAt(x, y).getAlpha() != 0;
    EXPECT_FALSE(anyPixel);
}

TEST(VerticalKeyboard, ClickPlaysAVoiceOfTheProcessorAndReleasesItOnMouseUp)
{
    // A real processor with the tiny instrument, prepared before any note as a host would.
    processor_test::ProcessorFixture f(processor_test::ProcessorFixture::Data::tinyInstrument);
    f.p().prepareToPlay(44100.0, 512);

    // Forwards the keyboard's calls straight to the synthesiser; getKeyState answers false here.
    struct SynthKeys : IzorvidJUCEKeyboardControl_Notifications
    {
        explicit SynthKeys(TamselSynthesiser& s) : synth(s) {}
        void keyboardNoteOn(int c, int n, float v) override { synth.noteOn(c, n, v); }
        void keyboardNoteOff(int c, int n, float v, bool t) override { synth.noteOff(c, n, v, t); }
        bool getKeyState(int, bool&) override { return false; }
        TamselSynthesiser& synth;
    } keys(f.p().synthesiser);

    auto keyboard = makeKeyboard(&keys);
    keyboard->mouseDown(mouseAt(*keyboard, 100, 525));

    juce::SynthesiserVoice* playing = nullptr;
    // Finds the voice that took note 40, the note index 4 plays.
    for (int i = 0; i < f.p().synthesiser.getNumVoices(); ++i)
        if (auto* v = f.p().synthesiser.getVoice(i); v->getCurrentlyPlayingNote() == 40)
            playing = v;
    ASSERT_NE(playing, nullptr);
    EXPECT_TRUE(playing->isKeyDown());

    keyboard->mouseUp(mouseAt(*keyboard, 100, 525));
    // After mouse up the key is released, although the voice may still be sounding its tail.
    EXPECT_FALSE(playing->isKeyDown());
    f.p().releaseResources();
}
