/*
 * Paints a full-size dots display fed by a FakeNeckDots listener and measures the ink inside one
 * dot's 30-pixel square. The checks cover which mapped notes draw a dot and whether a sounding
 * note draws differently from a silent one.
 */
#include "editor/controls/NeckDots.h"
#include "resources/ArtworkImages.h"
#include "support/FakeNeckDots.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
/** The display's drawing, as the sum of its pixels' alpha and colour inside a dot's square. */
int64_t inkAt(FakeNeckDots& listener, bool animate, int x, int y)
{
    // A fresh display for each call, so each measurement sees only the given listener's notes.
    IzorvidJUCEDotsControl dots(&listener, ArtworkImages::get("dot_off.png"), ArtworkImages::get("dot_on.png"));
    dots.setBounds(0, 0, 850, 380);
    dots.setAnimate(animate);
    juce::Image canvas(juce::Image::ARGB, 850, 380, true);
    juce::Graphics g(canvas);
    dots.paintEntireComponent(g, false);
    int64_t ink = 0;
    for (int py = y; py < y + 30; ++py)
        for (int px = x; px < x + 30; ++px)
        {
            const auto c = canvas.getPixelAt(px, py);
            // Sums alpha plus red over the square, so a fully transparent square gives 0.
            ink += c.getAlpha() + c.getRed();
        }
    return ink;
}
} // namespace

TEST(NeckDots, DarkDotPerMappedNoteLitWhileItSounds)
{
    FakeNeckDots none;
    FakeNeckDots dark;
    // Note 45 is mapped at (152, 292) and dark; lit differs only in its flag.
    dark.mapped[45] = { false, 152, 292 };
    FakeNeckDots lit;
    lit.mapped[45] = { true, 152, 292 };
    FakeNeckDots noCoordinates;
    noCoordinates.mapped[45] = { true, 0, 292 };
    FakeNeckDots outOfRange;
    outOfRange.mapped[77] = { true, 152, 292 };

    EXPECT_EQ(inkAt(none, true, 152, 292), 0);
    EXPECT_GT(inkAt(dark, true, 152, 292), 0) << "a mapped note shows its dark dot";
    EXPECT_NE(inkAt(lit, true, 152, 292), inkAt(dark, true, 152, 292)) << "a sounding note shows the lit dot";
    EXPECT_EQ(inkAt(noCoordinates, true, 0, 292), 0) << "a fret without coordinates has no dot";
    EXPECT_EQ(inkAt(outOfRange, true, 152, 292), 0) << "only notes 40 to 76 are shown";
    EXPECT_EQ(inkAt(lit, false, 152, 292), 0) << "nothing while drawing is off";
}
