#include "editor/lookandfeel/BenderLookAndFeel.h"

#include "editor/EditorLayout.h"
#include "resources/ArtworkImages.h"

BenderLookAndFeel::BenderLookAndFeel()
    : strip(ArtworkImages::get("number_caps.png"), 101), trackImage(ArtworkImages::get("track_orange.png")),
      upperCover(ArtworkImages::get("cover_upper.png"))
{
}

BenderLookAndFeel::~BenderLookAndFeel() = default;

void BenderLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int, int, float, float, float,
                                         juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The track and its cover sit at a fixed place in the slider, whatever its track area.
    g.drawImageAt(trackImage, 10, 20);

    auto f = (int) (float) slider.getValue();
    f = juce::jlimit(1, 12, f);
    // The caps stop at the scale the background prints for 1 to 12.
    const auto thumbY = y + EditorLayout::bendCapOffsets[f - 1];

    FrameStrip::drawStretched(g, upperCover, { 10, 20, upperCover.getWidth(), thumbY - 6 });
    strip.drawFrame(g, f, x, thumbY);
}
