// The thumb caches: a fader keeps what it drew while value and position stay within its
// tolerance, and draws afresh once either leaves it.
#include "editor/lookandfeel/FineSliderLookAndFeel.h"
#include "editor/lookandfeel/HorizontalSliderLookAndFeel.h"
#include "editor/lookandfeel/ModLookAndFeel.h"
#include "editor/lookandfeel/VelocitySliderLookAndFeel.h"
#include "resources/ArtworkImages.h"
#include "tests/support/LookAndFeelControls.h"

#include <gtest/gtest.h>

using namespace laf_test;

namespace
{
// One draw in a sequence: the value set on the slider first, the position handed to the draw, and
// what the draw should show. When a step keeps the cache, shown and shownAt repeat an earlier step
// instead of following the new value and position.
struct Step
{
    double value;
    float position; // handed to drawLinearSlider
    int shown;      // the frame, or the velocity number
    float shownAt;  // the position the thumb is drawn for
    const char* why;
};

// These are the track rectangle every draw is given. The expected places below are computed from
// trackX and trackY, so changing them moves every expectation.
constexpr int trackX = 3, trackY = 17, trackWidth = 25, trackHeight = 102;

// Records a single drawLinearSlider call on a 200 by 200 canvas. The position goes in as both
// sliderPos and maxSliderPos, with 150 as minSliderPos, so a two-value style draws its upper thumb
// at the step's position.
Recording drawWith(juce::LookAndFeel& laf, juce::Slider& slider, float position)
{
    return recordDrawing(200, 200,
                         [&](juce::Graphics& g)
                         {
                             laf.drawLinearSlider(g, trackX, trackY, trackWidth, trackHeight, position, 150.0f,
                                                  position, slider.getSliderStyle(), slider);
                         });
}

/** The frame and top-left corner of the last draw taken from strip. */
std::pair<int, juce::Point<float>> lastFrameOf(const Recording& recording, const FrameStrip& strip)
{
    // Walks the draws from last to first, so the frame reported belongs to the final draw cut from
    // the strip, and draws of other images are skipped. The frame number is the source's y divided
    // by the frame height, which takes the strip as stacked: a source at y 2600 with 26-pixel
    // frames is frame 100.
    for (auto it = recording.images.rbegin(); it != recording.images.rend(); ++it)
        if (auto area = it->areaIn(strip.image))
            return { area->getY() / strip.frameHeight, it->destination().getTopLeft() };
    ADD_FAILURE() << "nothing drawn from the strip";
    return { -1, {} };
}
} // namespace

TEST(LookAndFeelCaches, VelocityKeepsItsNumberAndPlaceWhileTheIntegerValueStays)
{
    // The number shown is the value's whole part, so 50.7 still shows 50 and 49.9 shows 49. The
    // cap only moves when that whole part changes: positions 97 and 130 after 100 keep it where
    // 100 put it.
    const Step steps[] = {
        { 50.0, 100.0f, 50, 100.0f, "first draw fills the cache" },
        { 50.7, 97.0f, 50, 100.0f, "same integer: the cap stays" },
        { 50.2, 130.0f, 50, 100.0f, "no position tolerance: a far position keeps the cap too" },
        { 51.0, 96.0f, 51, 96.0f, "next integer: drawn afresh" },
        { 49.9, 104.0f, 49, 104.0f, "two below: drawn afresh" },
    };
    VelocitySliderLookAndFeel laf;
    juce::Slider slider(juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    slider.setRange(0.0, 100.0, 0.0);
    // A thumb colour of 0 gives the dim cap, which is the image the area check below looks for.
    slider.setColour(juce::Slider::thumbColourId, juce::Colour(0x00000000));
    const auto cap = ArtworkImages::get("velocity_cap_dim.png");

    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.why);
        slider.setValue(step.value, juce::dontSendNotification);
        const auto recording = drawWith(laf, slider, step.position);

        ASSERT_EQ(recording.images.size(), 1u);
        ASSERT_TRUE(recording.images[0].areaIn(cap));
        // The cap's top-left is trackX across and shownAt minus 20, truncated, down. For shownAt
        // 100 that is (3, 80), and it stays there for the next two steps.
        EXPECT_EQ(recording.images[0].destination().getTopLeft(),
                  juce::Point<float>((float) trackX, (float) (int) (step.shownAt - 20.0f)));
        // The number is expected in a box 2 left of the track and 10 below shownAt, as wide as the
        // track and 20 tall. For shownAt 96 that box is (1, 106, 25, 20).
        EXPECT_EQ(recording.glyphs,
                  glyphsOf(juce::String(step.shown), { trackX - 2, (int) (step.shownAt + 10.0f), trackWidth, 20 },
                           juce::Colour(0xffeeeeee), 200, 200));
    }
}

TEST(LookAndFeelCaches, StripFadersKeepTheirFrameWithinTheirTolerance)
{
    // One look-and-feel's run of steps. A single look-and-feel and slider serve every step of a
    // sequence, so what one draw caches is still in place for the next.
    struct Sequence
    {
        const char* name;
        std::function<std::unique_ptr<juce::LookAndFeel>()> make;
        juce::Slider::SliderStyle style;
        double minimum, maximum;
        const char* image;
        juce::Point<float> (*placeOf)(float shownAt); // the frame's top-left for a thumb position
        std::vector<Step> steps;
    };

    // In the horizontal run, 84 keeps the cached 80 because it is 4 away. Position 85.5 is 5.5
    // away, so it redraws and is stored as 85. Then 89.9 is only 4.9 away, and the frame's x stays
    // at 85 minus 15, which is 70.
    const Sequence sequences[] = {
        { "horizontal: value within 1 and position within 5",
          [] { return std::make_unique<HorizontalSliderLookAndFeel>(); },
          juce::Slider::LinearHorizontal,
          0,
          100,
          "number_caps.png",
          [](float at) { return juce::Point<float>((float) (int) (at - 15.0f), (float) trackY); },
          {
              { 30.0, 80.0f, 30, 80.0f, "first draw fills the cache" },
              { 30.9, 84.0f, 30, 80.0f, "both inside: frame and place kept" },
              { 30.5, 85.5f, 30, 85.5f, "moved 5.5 pixels: drawn afresh" },
              { 30.9, 89.9f, 30, 85.0f, "cached position is whole pixels: 4.9 from 85 is inside" },
              { 31.6, 86.0f, 31, 86.0f, "value moved 1.1: drawn afresh" },
          } },
        { "fine tune: position within 2, value not compared",
          [] { return std::make_unique<FineSliderLookAndFeel>(); },
          juce::Slider::LinearVertical,
          -50,
          50,
          "fine_labels.png",
          [](float at) { return juce::Point<float>((float) trackX, (float) (int) (at - 14.0f)); },
          {
              { 10.0, 50.0f, 60, 50.0f, "first draw fills the cache" },
              { 12.0, 52.0f, 60, 50.0f, "a new value 2 pixels away keeps the old frame" },
              { 12.0, 52.5f, 62, 52.5f, "2.5 pixels away: drawn afresh" },
              { -1.0, 70.0f, 50, 70.0f, "frame 49 reads as the middle" },
          } },
        { "harmonic upper cap: value within 1 and position within 5",
          [] { return std::make_unique<ModLookAndFeel>(); },
          juce::Slider::TwoValueVertical,
          0,
          100,
          "number_caps.png",
          [](float at) { return juce::Point<float>((float) trackX, (float) (int) (at - 5.0f)); },
          {
              { 60.0, 80.0f, 60, 80.0f, "first draw fills the cache" },
              { 60.8, 84.0f, 60, 80.0f, "both inside: frame and place kept" },
              { 60.8, 85.1f, 60, 85.1f, "moved 5.1 pixels: drawn afresh" },
              { 99.5, 86.0f, 100, 86.0f, "99 at the top reads as 100" },
          } },
    };

    for (const auto& sequence : sequences)
    {
        SCOPED_TRACE(sequence.name);
        auto laf = sequence.make();
        juce::Slider slider(sequence.style, juce::Slider::NoTextBox);
        slider.setRange(sequence.minimum, sequence.maximum, 0.0);
        // All three images are cut into 101 frames. lastFrameOf uses this strip's frame height to
        // turn a source y into a frame number.
        const FrameStrip strip(ArtworkImages::get(sequence.image), 101);

        for (const auto& step : sequence.steps)
        {
            SCOPED_TRACE(step.why);
            // The two-value cap under test is the upper one, so the value is set as the maximum
            // without nudging the minimum.
            if (sequence.style == juce::Slider::TwoValueVertical)
                slider.setMaxValue(step.value, juce::dontSendNotification, false);
            else
                slider.setValue(step.value, juce::dontSendNotification);

            const auto [frame, place] = lastFrameOf(drawWith(*laf, slider, step.position), strip);
            EXPECT_EQ(frame, step.shown);
            EXPECT_EQ(place, sequence.placeOf(step.shownAt));
        }
    }
}
