// The lit tracks and the covers that hide their unlit part, and the frame-strip geometry every
// look-and-feel relies on.
#include "editor/lookandfeel/BenderLookAndFeel.h"
#include "editor/lookandfeel/ModLookAndFeel.h"
#include "editor/lookandfeel/ModWheelLookAndFeel.h"
#include "editor/lookandfeel/PitchBenderLookAndFeel.h"
#include "resources/ArtworkImages.h"
#include "tests/support/LookAndFeelControls.h"

#include <gtest/gtest.h>

using namespace laf_test;

namespace
{
// One expected draw of a track or cover: which image, which part of it, and where it lands.
struct Placed
{
    const char* image;
    juce::Rectangle<int> source; // empty: the whole image
    juce::Rectangle<float> destination;
};

// One row: the look-and-feel, the slider's state, and the arguments handed straight to
// drawLinearSlider. The positions are given in pixels and are not derived from value, which only
// sets the slider.
struct TrackCase
{
    const char* why;
    std::function<std::unique_ptr<juce::LookAndFeel>()> make;
    juce::Slider::SliderStyle style;
    double value; // on a 0 to 100 slider; the lower value of a two-value slider, whose upper is 100 - value
    int x, y, width, height;
    float sliderPos, minSliderPos, maxSliderPos;
    std::vector<Placed> placed; // tracks and covers in drawing order
};

// The four images whose draws are compared. Draws of any other image are ignored.
const char* const orange = "track_orange.png";
const char* const cyan = "track_cyan.png";
const char* const upper = "cover_upper.png";
const char* const lower = "cover_lower.png";

// Factories for the rows, each returning a new look-and-feel.
std::unique_ptr<juce::LookAndFeel> bender()
{
    return std::make_unique<BenderLookAndFeel>();
}
std::unique_ptr<juce::LookAndFeel> harmonic()
{
    return std::make_unique<ModLookAndFeel>();
}
std::unique_ptr<juce::LookAndFeel> pitch()
{
    return std::make_unique<PitchBenderLookAndFeel>();
}
std::unique_ptr<juce::LookAndFeel> wheel()
{
    return std::make_unique<ModWheelLookAndFeel>();
}

const juce::Slider::SliderStyle vertical = juce::Slider::LinearVertical;

// In the harmonic row, 20 to 80, the upper cover runs 40 pixels from y 12 and the lower cover
// starts at y 155. With the pitch wheel at position 115 of a 115-pixel track, the lower cover
// shrinks to 2 pixels at y 109. Pitch rows draw the part (0, 0, 8, 102) of the track at its own
// size, while the other rows stretch whole images.
const TrackCase trackCases[] = {
    { "bend 7: track at a fixed place, cover down to above the cap",
      bender,
      vertical,
      7,
      0,
      12,
      30,
      171,
      0,
      0,
      0,
      { { orange, {}, { 10, 20, 8, 181 } }, { upper, {}, { 10, 20, 9, 12 + 77 - 6 } } } },
    { "harmonic 20 to 80: covers above the upper and below the lower cap",
      harmonic,
      juce::Slider::TwoValueVertical,
      20,
      0,
      12,
      30,
      171,
      0,
      150.0f,
      50.0f,
      { { cyan, {}, { 10, 12, 8, 181 } }, { upper, {}, { 10, 12, 9, 40 } }, { lower, {}, { 10, 155, 9, 183 } } } },
    { "pitch wheel in the middle: the covers meet at the middle",
      pitch,
      vertical,
      50,
      0,
      0,
      10,
      115,
      57.0f,
      0,
      0,
      { { orange, { 0, 0, 8, 102 }, { 0, 0, 8, 102 } },
        { upper, {}, { 0, 0, 9, 52 } },
        { lower, {}, { 0, 55, 9, 56 } } } },
    { "pitch wheel at the top: no upper cover, track lit down to the middle",
      pitch,
      vertical,
      100,
      0,
      0,
      10,
      115,
      5.0f,
      0,
      0,
      { { orange, { 0, 0, 8, 102 }, { 0, 0, 8, 102 } }, { lower, {}, { 0, 55, 9, 56 } } } },
    { "pitch wheel at the bottom: the lower cover stops 4 above the end",
      pitch,
      vertical,
      0,
      0,
      0,
      10,
      115,
      115.0f,
      0,
      0,
      { { orange, { 0, 0, 8, 102 }, { 0, 0, 8, 102 } },
        { upper, {}, { 0, 0, 9, 52 } },
        { lower, {}, { 0, 109, 9, 2 } } } },
    { "mod wheel at 40 pixels: cover down to 3 above",
      wheel,
      vertical,
      60,
      0,
      0,
      10,
      107,
      40.0f,
      0,
      0,
      { { cyan, {}, { 0, 0, 8, 181 } }, { upper, {}, { 0, 0, 9, 37 } } } },
    { "mod wheel at the top: no cover",
      wheel,
      vertical,
      100,
      0,
      0,
      10,
      107,
      3.0f,
      0,
      0,
      { { cyan, {}, { 0, 0, 8, 181 } } } },
};
} // namespace

TEST(LookAndFeelTracks, CoversHideTheTrackBeyondTheThumb)
{
    for (const auto& c : trackCases)
    {
        SCOPED_TRACE(c.why);
        // A new look-and-feel and a 0 to 100 slider for each row.
        auto laf = c.make();
        juce::Slider slider(c.style, juce::Slider::NoTextBox);
        slider.setRange(0.0, 100.0, 0.0);
        // For a two-value row the minimum is the value and the maximum is 100 minus it, so 20
        // gives 20 to 80.
        if (c.style == juce::Slider::TwoValueVertical)
            slider.setMinAndMaxValues(c.value, 100.0 - c.value, juce::dontSendNotification);
        else
            slider.setValue(c.value, juce::dontSendNotification);

        // The 200 by 400 canvas leaves room for the 181-pixel-tall tracks the rows expect.
        const auto recording = recordDrawing(200, 400,
                                             [&](juce::Graphics& g)
                                             {
                                                 laf->drawLinearSlider(g, c.x, c.y, c.width, c.height, c.sliderPos,
                                                                       c.minSliderPos, c.maxSliderPos, c.style, slider);
                                             });

        std::vector<Placed> drawn;
        // Each draw is tested against the four images in a fixed order, keeping drawing order. The
        // source kept is the area within the matching image.
        for (const auto& draw : recording.images)
            for (auto* name : { orange, cyan, upper, lower })
                if (auto area = draw.areaIn(ArtworkImages::get(name)))
                    drawn.push_back({ name, *area, draw.destination() });

        // Counts are compared before drawn[i] and c.placed[i] are read.
        ASSERT_EQ(drawn.size(), c.placed.size());
        for (size_t i = 0; i < drawn.size(); ++i)
        {
            const auto& want = c.placed[i];
            EXPECT_STREQ(drawn[i].image, want.image) << i;
            // An empty expected source means the whole image's bounds.
            EXPECT_EQ(drawn[i].source, want.source.isEmpty() ? ArtworkImages::get(want.image).getBounds() : want.source)
                << i;
            // A stretched draw lands where asked, up to float rounding of its scale.
            const auto& got = drawn[i].destination;
            EXPECT_NEAR(got.getX(), want.destination.getX(), 1.0e-3f) << i;
            EXPECT_NEAR(got.getY(), want.destination.getY(), 1.0e-3f) << i;
            EXPECT_NEAR(got.getWidth(), want.destination.getWidth(), 1.0e-3f) << i;
            EXPECT_NEAR(got.getHeight(), want.destination.getHeight(), 1.0e-3f) << i;
        }
    }
}

// Frames run along the image's longer side, and a square image counts as stacked. Frame sizes come
// from integer division.
TEST(FrameStrip, FrameSizesAndPlaces)
{
    // 2626 pixels over 101 frames gives 26 each, so frame 100 starts at y 2600. 300 pixels over 5
    // frames gives 60, so frame 2 starts at x 120. 25 pixels over 2 frames gives 12 and leaves one
    // pixel unused. A null image gives zero sizes and an empty frame.
    const struct
    {
        const char* why;
        juce::Image image;
        int numFrames;
        int frameWidth, frameHeight;
        int k;
        juce::Rectangle<int> frame;
    } cases[] = {
        { "stacked: taller than wide",
          juce::Image(juce::Image::ARGB, 60, 2626, true),
          101,
          60,
          26,
          100,
          { 0, 2600, 60, 26 } },
        { "side by side: wider than tall",
          juce::Image(juce::Image::ARGB, 300, 20, true),
          5,
          60,
          20,
          2,
          { 120, 0, 60, 20 } },
        { "square counts as stacked", juce::Image(juce::Image::ARGB, 40, 40, true), 2, 40, 20, 1, { 0, 20, 40, 20 } },
        { "integer division drops the rest",
          juce::Image(juce::Image::ARGB, 10, 25, true),
          2,
          10,
          12,
          1,
          { 0, 12, 10, 12 } },
        { "an image that did not decode has no frames", juce::Image(), 101, 0, 0, 3, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const FrameStrip strip(c.image, c.numFrames);
        EXPECT_EQ(strip.frameWidth, c.frameWidth);
        EXPECT_EQ(strip.frameHeight, c.frameHeight);
        EXPECT_EQ(strip.frame(c.k), c.frame);
    }
}

TEST(FrameStrip, DrawsAFrameAtHalfSizeAndNothingOutsideTheStrip)
{
    const FrameStrip strip(ArtworkImages::get("knob_five.png"), 5);
    ASSERT_EQ(strip.frameHeight, 88);

    const struct
    {
        int k;
        bool drawn;
    } cases[] = { { -1, false }, { 0, true }, { 4, true }, { 5, false } };
    for (const auto& c : cases)
    {
        const auto recording = recordDrawing(100, 100, [&](juce::Graphics& g) { strip.drawFrame(g, c.k, 3, 4); });
        ASSERT_EQ(recording.images.size(), c.drawn ? 1u : 0u) << c.k;
        if (c.drawn)
        {
            EXPECT_EQ(*recording.images[0].areaIn(strip.image), strip.frame(c.k));
            // Drawn at (3, 4) at half size, so the 88-pixel frame height becomes 44.
            EXPECT_EQ(recording.images[0].destination(), juce::Rectangle<float>(3, 4, 43, 44));
        }
    }
}
