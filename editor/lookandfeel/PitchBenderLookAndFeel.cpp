/*
 * Draws the pitch bender as an orange track with covers hiding everything outside the span between
 * the centre and the thumb, so only the bent part stays lit.
 */
#include "editor/lookandfeel/PitchBenderLookAndFeel.h"

#include "editor/lookandfeel/FrameStrip.h"
#include "resources/ArtworkImages.h"

PitchBenderLookAndFeel::PitchBenderLookAndFeel()
    : trackImage(ArtworkImages::get("track_orange.png")), upperCover(ArtworkImages::get("cover_upper.png")),
      lowerCover(ArtworkImages::get("cover_lower.png"))
{
}

PitchBenderLookAndFeel::~PitchBenderLookAndFeel() = default;

void PitchBenderLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int, int height, float sliderPos, float,
                                              float, juce::Slider::SliderStyle, juce::Slider&)
{
    const auto c = height / 2;
    const auto p = (int) sliderPos;

    // The bottom 13 rows of the track image are never drawn. A height of 13 or less draws no track
    // at all.
    const auto trackRows = height - 13;
    if (trackRows > 0)
        g.drawImage(trackImage, x, y, trackImage.getWidth(), trackRows, 0, 0, trackImage.getWidth(), trackRows);

    // Clamping at the centre ends the upper cover 5 pixels above the centre when the thumb is
    // below it.
    const auto t = juce::jmin(p, c);
    FrameStrip::drawStretched(g, upperCover, { x, y, upperCover.getWidth(), juce::jmax(t - 5, 0) });

    // The lower cover's top is not offset by y: the display's track area starts at 0.
    const auto u = juce::jmin(juce::jmax(p, c), height - 4);
    FrameStrip::drawStretched(g, lowerCover, { x, u - 2, lowerCover.getWidth(), height - u - 2 });
}
