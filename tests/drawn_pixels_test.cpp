// What the custom controls put on the screen, probed pixel by pixel: each rendering is
// compared with the frames of the artwork that belong at the places the layout names, or
// with the colours and boxes of the texts, so a frame of the wrong key, a swapped dot or a
// text in the wrong box shows up even where every value is right.

#include "editor/controls/ControllerRow.h"
#include "editor/controls/LevelMeter.h"
#include "editor/controls/NeckDots.h"
#include "editor/controls/UpdateNotice.h"
#include "editor/controls/VerticalKeyboard.h"
#include "resources/ArtworkImages.h"
#include "support/FakeNeckDots.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// The canvas starts fully transparent, so any pixel with alpha above zero afterwards was put there
// by the component or its children.
juce::Image render(juce::Component& c)
{
    juce::Image canvas(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g(canvas);
    c.paintEntireComponent(g, false);
    return canvas;
}

/** Draws an image, or a frame of a strip (source rectangle), at half its pixel size. */
void drawHalf(juce::Graphics& g, const juce::Image& image, int x, int y, juce::Rectangle<int> source = {})
{
    // An empty source rectangle stands for the whole image, so a plain image and one frame of a
    // strip take the same path.
    if (source.isEmpty())
        source = image.getBounds();
    // The destination is half the source in each direction: a 236 x 38 frame lands as 118 x 19,
    // the height of one white key.
    g.drawImage(image, x, y, source.getWidth() / 2, source.getHeight() / 2, source.getX(), source.getY(),
                source.getWidth(), source.getHeight());
}

/** Pixels whose stored (premultiplied) channels differ by more than a rounding step. */
int differingPixels(const juce::Image& a, const juce::Image& b)
{
    // Both images are read at the same coordinates over a's size, so b must be at least as large
    // as a.
    const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db(b, juce::Image::BitmapData::readOnly);
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = da.getPixelColour(x, y), q = db.getPixelColour(x, y);
            const auto near = [](int u, int v) { return std::abs(u - v) <= 2; };
            // Pixels that are transparent in both images are skipped, so whatever colour values
            // they hold never count. Otherwise any channel more than 2 apart counts the pixel,
            // once.
            if (p.getAlpha() == 0 && q.getAlpha() == 0)
                continue;
            if (! near(p.getAlpha(), q.getAlpha()) || ! near(p.getRed(), q.getRed())
                || ! near(p.getGreen(), q.getGreen()) || ! near(p.getBlue(), q.getBlue()))
                ++n;
        }
    return n;
}

int inkedPixels(const juce::Image& image)
{
    // On a canvas that started transparent, this counts the pixels that were drawn at all.
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += image.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
    return n;
}

// ---- Keyboard --------------------------------------------------------------------------

struct SoundingKeys : IzorvidJUCEKeyboardControl_Notifications
{
    std::set<int> notes;
    void keyboardNoteOn(int, int, float) override {}
    void keyboardNoteOff(int, int, float, bool) override {}
    // Every note is reported as known and only those in notes as sounding, so each case lights
    // exactly the one key it names.
    bool getKeyState(int note, bool& sounding) override
    {
        sounding = notes.count(note) > 0;
        return true;
    }
};
} // namespace

TEST(DrawnPixels, KeyboardLightsTheFrameOfTheSoundingKeyOnly)
{
    // The control is 120 x 570; key index k is note k + 36, keys run upwards from the bottom.
    // White keys are 19 px high; the lit white strip holds eight 236 x 38 frames, one per
    // kind of key; black keys lie 12, 34, 69, 90 and 110 px above their octave's bottom edge,
    // octaves are 133 px.
    struct Case
    {
        int key;
        bool black;
        int frame; // white keys
        const char* why;
    };
    const Case cases[] = {
        { 4, false, 5, "the lowest playable key, an E, has a frame of its own" },
        { 5, false, 0, "F" },
        { 7, false, 3, "G" },
        { 9, false, 4, "A" },
        { 11, false, 2, "B" },
        { 12, false, 0, "C" },
        { 14, false, 1, "D" },
        { 16, false, 2, "E" },
        { 35, false, 2, "the top key" },
        { 6, true, 0, "F sharp" },
        { 13, true, 0, "C sharp" },
        { 27, true, 0, "D sharp" },
        { 32, true, 0, "G sharp" },
        { 34, true, 0, "A sharp" },
    };
    const auto whiteStrip = ArtworkImages::get("keys_white.png");
    const auto blackKey = ArtworkImages::get("key_black.png");
    // The strip must hold eight 38 px rows of 236 px, or the frame arithmetic below would pick the
    // wrong rows.
    ASSERT_EQ(whiteStrip.getWidth(), 236);
    ASSERT_EQ(whiteStrip.getHeight(), 304);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        SoundingKeys keys;
        // Each case builds its own keyboard with a single sounding note, key + 36, so no other key
        // can add ink.
        keys.notes = { c.key + 36 };
        IzorvidJUCEVerticalKeyboardControl keyboard(&keys, whiteStrip, blackKey);
        keyboard.setBounds(1118, -41, 120, 570);

        juce::Image expected(juce::Image::ARGB, 120, 570, true);
        {
            juce::Graphics g(expected);
            // For example, key 12 is octave 1, semitone 0, and key 6 is octave 0, semitone 6.
            const int octave = c.key / 12, semitone = c.key % 12;
            if (c.black)
            {
                // For F sharp, key 6, the band is 69, so the half-size black key is drawn at y 570
                // - 0 - 69 - 11 = 490, one pixel left of the control's edge.
                const int band = semitone == 1 ? 12
                    : semitone == 3            ? 34
                    : semitone == 6            ? 69
                    : semitone == 8            ? 90
                                               : 110;
                drawHalf(g, blackKey, -1, 570 - 133 * octave - band - 11);
            }
            else
            {
                // Counts the white keys below this one in its octave: C, D and E give semitone / 2
                // = 0, 1, 2, and F, G, A and B give (semitone + 1) / 2 = 3, 4, 5, 6. Key 12 has 7
                // white keys below it, so its 19 px frame is drawn from y 570 - 19 x 8 = 418.
                const int whiteInOctave = semitone <= 4 ? semitone / 2 : (semitone + 1) / 2;
                const int whitesBelow = 7 * octave + whiteInOctave;
                drawHalf(g, whiteStrip, 0, 570 - 19 * (whitesBelow + 1), { 0, 38 * c.frame, 236, 38 });
            }
        }
        // Guards against a blank expectation, which an empty rendering would also match.
        ASSERT_GT(inkedPixels(expected), 200);
        EXPECT_EQ(differingPixels(render(keyboard), expected), 0);
    }

    SoundingKeys none;
    IzorvidJUCEVerticalKeyboardControl quiet(&none, whiteStrip, blackKey);
    quiet.setBounds(1118, -41, 120, 570);
    EXPECT_EQ(inkedPixels(render(quiet)), 0) << "no key sounds: nothing lit";
}

// ---- Neck display ----------------------------------------------------------------------

TEST(DrawnPixels, NeckDisplayLightsTheSoundingNotesAndDarkensTheOthers)
{
    FakeNeckDots listener;
    const std::set<int> sounding { 41, 45, 52, 64, 76 };
    // Notes divisible by 7 are left unmapped and those divisible by 11 get x 0, and y steps over
    // six 25 px rows. Note 41, for example, gets x = 10 + 22 x 3 = 76 and y = 40 + 25 x 5 = 165,
    // and it sounds.
    for (int note = 38; note <= 78; ++note)
    {
        if (note % 7 == 0)
            continue;                                             // unmapped
        const int x = note % 11 == 0 ? 0 : 10 + 22 * (note - 38); // x 0: a fret without coordinates
        listener.mapped[note] = { sounding.count(note) > 0, x, 40 + 25 * (note % 6) };
    }
    IzorvidJUCEDotsControl display(&listener, ArtworkImages::get("dot_off.png"), ArtworkImages::get("dot_on.png"));
    display.setBounds(0, 0, 850, 380);

    // A dark dot for every mapped note from 40 to 76 with coordinates, the lit one where it
    // sounds, 4 px right of and 5 px below the note's coordinates.
    juce::Image expected(juce::Image::ARGB, 850, 380, true);
    {
        juce::Graphics g(expected);
        // Only notes 40 to 76 are expected, so the mapped notes 38, 39, 77 and 78 must stay
        // undrawn, as must unmapped notes and those at x 0. Note 41 is expected as the lit dot at
        // (80, 170).
        for (int note = 40; note <= 76; ++note)
            if (listener.mapped.count(note) && listener.mapped[note].x != 0)
            {
                const auto& dot = listener.mapped[note];
                drawHalf(g, ArtworkImages::get(dot.sounding ? "dot_on.png" : "dot_off.png"), dot.x + 4, dot.y + 5);
            }
    }
    EXPECT_EQ(differingPixels(render(display), expected), 0);
    ASSERT_GT(differingPixels(ArtworkImages::get("dot_on.png"), ArtworkImages::get("dot_off.png")), 100)
        << "the two dots must look different for this to mean anything";
}

// ---- Level meter -----------------------------------------------------------------------

TEST(DrawnPixels, MeterShowsItsLitSegmentsUpToTheLevel)
{
    // The lit segments at (5, 4), with the dark ones over the top trunc(110 - 110 x percent /
    // 100) px of them (at most the image's half height).
    const auto lit = ArtworkImages::get("meter_lit.png");
    const auto unlit = ArtworkImages::get("meter_unlit.png");
    struct Case
    {
        int percent, covered;
    };
    // Worked covers: 0 % gives 110, held to 96; 21 % gives 110 - 23.1 = 86.9, truncated to 86; 50
    // % gives 55; 85 % gives 16.5, truncated to 16; 100 % gives 0 and nothing dark.
    for (const auto& c : { Case { 0, 96 }, Case { 21, 86 }, Case { 50, 55 }, Case { 85, 16 }, Case { 100, 0 } })
    {
        SCOPED_TRACE(c.percent);
        IzorvidJUCEMeterControl meter(lit, unlit);
        meter.setBounds(3, 3, 15, 110);
        meter.setPercent(c.percent);

        juce::Image expected(juce::Image::ARGB, 15, 110, true);
        {
            juce::Graphics g(expected);
            drawHalf(g, lit, 5, 4);
            if (c.covered > 0)
                g.drawImage(unlit, 5, 4, unlit.getWidth() / 2, c.covered, 0, 0, unlit.getWidth(), 2 * c.covered);
        }
        EXPECT_EQ(differingPixels(render(meter), expected), 0);
    }

    // The two images differ on every segment row, so the probe tells lit from dark.
    ASSERT_GT(differingPixels(lit, unlit), 100);
}

// ---- Controller rows -------------------------------------------------------------------

namespace
{
/** The row's text as drawn: its colour and where its ink lies. */
struct RowInk
{
    juce::Image image;
    juce::Rectangle<int> bounds; // of the pixels with more than a quarter coverage
    int glyphs = 0;              // runs of inked columns
    // Pixels under half alpha are edges blended with the background, so only the solid ones must
    // lie within 8 of the colour in each channel; alpha itself is not compared.
    bool allOfColour(juce::Colour colour) const
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt(x, y);
                if (p.getAlpha() < 128)
                    continue;
                if (std::abs(p.getRed() - colour.getRed()) > 8 || std::abs(p.getGreen() - colour.getGreen()) > 8
                    || std::abs(p.getBlue() - colour.getBlue()) > 8)
                    return false;
            }
        return true;
    }
};

RowInk drawRow(int64_t number, bool duplicate)
{
    IzorvidMIDI_CC_JUCE_Control row(278, 107, "cc_volume", "volume", 16, nullptr, nullptr);
    row.currentCc = number;
    row.refreshFromParameter();
    row.duplicate = duplicate;
    // The state is set last. A row never put into shownState draws nothing, as the hidden row at
    // the end of the test checks.
    row.setState(IzorvidMIDI_CC_JUCE_Control::shownState);

    RowInk ink;
    ink.image = render(row);
    bool previousInked = false;
    // Columns are scanned left to right. Each pixel above alpha 64 widens the bounds, and each
    // start of a run of inked columns counts one glyph, so "25" counts 2, while two touching
    // digits would count as one.
    for (int x = 0; x < ink.image.getWidth(); ++x)
    {
        bool inked = false;
        for (int y = 0; y < ink.image.getHeight(); ++y)
            if (ink.image.getPixelAt(x, y).getAlpha() > 64)
            {
                inked = true;
                ink.bounds = ink.bounds.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1)
                                                  : ink.bounds.getUnion(juce::Rectangle<int>(x, y, 1, 1));
            }
        ink.glyphs += inked && ! previousInked ? 1 : 0;
        previousInked = inked;
    }
    return ink;
}
} // namespace

TEST(DrawnPixels, ControllerRowWritesItsNumberInTheColourOfItsState)
{
    struct Case
    {
        int64_t number;
        bool duplicate;
        juce::uint32 colour;
        const char* why;
    };
    const Case cases[] = {
        { 25, false, 0xff7eff00, "an assigned number is green" },
        { 25, true, 0xffc83700, "a number another parameter holds is orange" },
        { 47, false, 0xff7eff00, "another number" },
        { 0, false, 0xffffffff, "0 shows two white hyphens" },
        { 0, true, 0xffffffff, "0 is never a duplicate's colour" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const auto ink = drawRow(c.number, c.duplicate);
        ASSERT_FALSE(ink.bounds.isEmpty()) << "nothing drawn";
        EXPECT_TRUE(ink.allOfColour(juce::Colour(c.colour)));
        // Inside the row's number field, left of the arrows.
        EXPECT_GE(ink.bounds.getX(), 73);
        EXPECT_LE(ink.bounds.getRight(), 98);
        EXPECT_GE(ink.bounds.getY(), 5);
        EXPECT_LE(ink.bounds.getBottom(), 27);
        if (c.number == 0)
        {
            EXPECT_LE(ink.bounds.getHeight(), 3) << "hyphens, not digits";
            EXPECT_GE(ink.bounds.getWidth(), 8) << "two hyphens, not one";
        }
        else
        {
            EXPECT_GE(ink.bounds.getHeight(), 8) << "digits, not hyphens";
            EXPECT_EQ(ink.glyphs, 2) << "two digits";
        }
    }
    // Two whole renderings must differ in more than 20 pixels, so the digits follow the number
    // rather than being one fixed picture.
    EXPECT_GT(differingPixels(drawRow(25, false).image, drawRow(47, false).image), 20) << "each number its own glyphs";

    IzorvidMIDI_CC_JUCE_Control hidden(278, 107, "cc_volume", "volume", 16, nullptr, nullptr);
    hidden.currentCc = 25;
    hidden.refreshFromParameter();
    EXPECT_EQ(inkedPixels(render(hidden)), 0) << "a row of a closed page draws nothing";
}

// ---- Update notice ---------------------------------------------------------------------

TEST(DrawnPixels, UpdateNoticeWritesEachVersionInItsOwnBox)
{
    const auto art = ArtworkImages::get("update_notice.png");
    auto draw = [&](const char* running, const char* offered)
    {
        IzorvidJUCEUpdateControl notice(art);
        notice.setBounds(0, 0, 1250, 525);
        notice.show(running, offered, "https://update.example.invalid/");
        return render(notice);
    };
    // Empty version strings give the baseline: every pixel that later differs from it belongs to a
    // version text.
    const auto blank = draw("", "");
    // A count below 1 means that not one pixel may differ from the artwork drawn at half size.
    EXPECT_LT(differingPixels(blank,
                              [&]
                              {
                                  juce::Image only(juce::Image::ARGB, 1250, 525, true);
                                  juce::Graphics g(only);
                                  drawHalf(g, art, 0, 0);
                                  return only;
                              }()),
              1)
        << "the notice's artwork at half size";

    struct Case
    {
        const char* running;
        const char* offered;
        juce::Rectangle<int> box;
        const char* why;
    };
    const Case cases[] = {
        { "", "v1.2.0", { 360, 175, 100, 100 }, "the offered version in the left box" },
        { "v1.1.2", "", { 563, 175, 100, 100 }, "the running version in the right box" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const auto drawn = draw(c.running, c.offered);
        juce::Rectangle<int> changed;
        // Starts as the default Colour, whose brightness is 0, so the first changed pixel brighter
        // than black replaces it.
        juce::Colour brightest;
        for (int y = 0; y < 525; ++y)
            for (int x = 0; x < 1250; ++x)
                if (drawn.getPixelAt(x, y) != blank.getPixelAt(x, y))
                {
                    changed = changed.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1)
                                                : changed.getUnion(juce::Rectangle<int>(x, y, 1, 1));
                    // Edges blend the text with the artwork, so the brightest changed pixel is
                    // taken as the text's own colour.
                    if (drawn.getPixelAt(x, y).getBrightness() > brightest.getBrightness())
                        brightest = drawn.getPixelAt(x, y);
                }
        ASSERT_FALSE(changed.isEmpty()) << "no text drawn";
        // The box of all changed pixels must fit inside the version's box, so a text written in
        // the other box fails.
        EXPECT_TRUE(c.box.contains(changed)) << changed.toString();
        EXPECT_GE(changed.getWidth(), 30) << "the whole version, not a glyph";
        EXPECT_LE(std::abs(brightest.getRed() - 0xee), 8) << "text colour EEEEEE";
        EXPECT_LE(std::abs(brightest.getGreen() - 0xee), 8);
        EXPECT_LE(std::abs(brightest.getBlue() - 0xee), 8);
    }
}
