#include "editor/lookandfeel/ModLookAndFeel.h"

#include "resources/ArtworkImages.h"

#include <cmath>

namespace
{
/** The frame and the position a cap shows now; refills the cache when the value moved by 1 or
    more or the position by 5 pixels or more. */
std::pair<int, float> chooseThumb(ModLookAndFeel::ThumbCache& cache, double value, float position)
{
    const auto v = (float) value;
    if (std::abs(v - cache.lastValue) < 1.0f && std::abs(position - cache.lastPosition) < 5.0f
        && cache.lastPosition != -1.0f)
        return { cache.lastFrame, cache.lastPosition };

    cache.lastFrame = (int) v;
    cache.lastValue = v;
    cache.lastPosition = position;
    return { cache.lastFrame, position };
}
} // namespace

ModLookAndFeel::ModLookAndFeel()
    : strip(ArtworkImages::get("number_caps.png"), 101), trackImage(ArtworkImages::get("track_cyan.png")),
      upperCover(ArtworkImages::get("cover_upper.png")), lowerCover(ArtworkImages::get("cover_lower.png"))
{
}

ModLookAndFeel::~ModLookAndFeel() = default;

void ModLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int, int height, float, float minSliderPos,
                                      float maxSliderPos, juce::Slider::SliderStyle, juce::Slider& slider)
{
    g.drawImageAt(trackImage, x + 10, y);
    FrameStrip::drawStretched(g, upperCover, { x + 10, y, upperCover.getWidth(), (int) (maxSliderPos - 10.0f) });
    FrameStrip::drawStretched(g, lowerCover,
                              { x + 10, (int) (minSliderPos + 5.0f), lowerCover.getWidth(), y + height });

    const auto [minFrame, minPosition] = chooseThumb(minThumb, slider.getMinValue(), minSliderPos);
    auto [maxFrame, maxPosition] = chooseThumb(maxThumb, slider.getMaxValue(), maxSliderPos);
    // The upper cap cannot be dragged quite to the top: its 99 reads as the full 100.
    if (maxFrame == 99)
        maxFrame = 100;

    strip.drawFrame(g, minFrame, x, (int) (minPosition - 5.0f));
    strip.drawFrame(g, maxFrame, x, (int) (maxPosition - 5.0f));
}
