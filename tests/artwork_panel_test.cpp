// Details of the panel's pictures that a user reads: help bubbles that hide what lies under
// them, and fretboard inlays where the fret's notes light, not on its wires.

#include "resources/ArtworkImages.h"
#include "tests/support/ArtworkPixels.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ArtworkPanel, HelpBubblesAreOpaqueInside)
{
    // Each bubble is a rounded panel 2 editor px inside its image; well inside the corners
    // nothing of the editor under it may show through.
    constexpr int kInset = 20; // image pixels
    for (int i = 0; i < 24; ++i)
    {
        const auto name = juce::String::formatted("help_bubble_%02d.png", i);
        const auto image = ArtworkImages::get(name.toRawUTF8());
        ASSERT_TRUE(image.isValid()) << name;
        const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
        int seeThrough = 0;
        for (int y = kInset; y < image.getHeight() - kInset; ++y)
            for (int x = kInset; x < image.getWidth() - kInset; ++x)
                seeThrough += ArtworkPixels::alpha(data, x, y) < 255 ? 1 : 0;
        EXPECT_EQ(seeThrough, 0) << name;
    }
}

TEST(ArtworkPanel, InlaysLieMidwayBetweenTheWiresOfTheirFret)
{
    // Neck-display fret positions (editor x of the dot image; its ring centre is 14.75 further).
    // Wire f lies midway between the ring centres of frets f and f + 1 (wire 0 is the nut); the
    // notes of fret f light between wires f - 1 and f, and so does its inlay, between the
    // middle strings (lines at 327.75 and 337.75).
    constexpr double fretX[] = { 152, 197, 240, 281, 320, 356, 391, 424, 455, 484, 512,
                                 539, 564, 588, 610, 630, 649, 667, 684, 697, 700 };
    auto wire = [&](int f) { return (fretX[f] + fretX[f + 1]) / 2.0 + 14.75; };
    const auto background = ArtworkImages::get("editor_background.png");
    const juce::Image::BitmapData data(background, juce::Image::BitmapData::readOnly);
    auto pearl = [&](double x, double y)
    {
        const auto c = data.getPixelColour((int) std::lround(2.0 * x), (int) std::lround(2.0 * y));
        return c.getBrightness() > 0.6f && c.getSaturation() < 0.25f;
    };

    for (int f : { 3, 5, 7, 9, 12, 15, 17, 19 })
    {
        const double x = (wire(f - 1) + wire(f)) / 2.0;
        const auto rows = f == 12 ? std::vector<double> { 322.75, 342.75 } : std::vector<double> { 332.75 };
        for (double y : rows)
        {
            // The inlay is 6 px across: pearl at its centre and 2 px to either side.
            EXPECT_TRUE(pearl(x - 2.0, y) && pearl(x, y) && pearl(x + 2.0, y)) << "fret " << f << " at x " << x;
        }
    }
}
