/*
 * The cached integer value and position decide where the subclass draws the cap. The number is
 * written in light grey 10 pixels below that position.
 */
#include "editor/lookandfeel/NumberedFaderLookAndFeel.h"

#include <cmath>

NumberedFaderLookAndFeel::NumberedFaderLookAndFeel(int offsetX, int offsetY, juce::Image thumb)
    : thumbOffsetX(offsetX), thumbOffsetY(offsetY), thumbImage(std::move(thumb))
{
}

NumberedFaderLookAndFeel::~NumberedFaderLookAndFeel() = default;

void NumberedFaderLookAndFeel::drawLabel(juce::Graphics&, juce::Label&)
{
}

void NumberedFaderLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int, int width, int, float sliderPos, float,
                                                float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // Truncating before comparing keeps the cache until the integer changes. For example, a drag
    // from 4.2 to 4.9 keeps the cap where it was drawn for 4.
    const auto v = (float) (int) slider.getValue();

    int n;
    float position;
    // A lastPosition of -1 marks an empty cache, so the first paint always refills it.
    if (std::abs(v - lastValue) < 1.0f && lastPosition != -1.0f)
    {
        n = lastIntValue;
        position = lastPosition;
    }
    else
    {
        n = (int) v;
        position = sliderPos;
        lastIntValue = n;
        lastValue = v;
        lastPosition = position;
    }

    drawThumb(g, x, position, slider);

    g.setColour(juce::Colour(0xffeeeeee));
    g.setFont(juce::Font(10.0f));
    g.drawText(juce::String(n), x - 2, (int) ((float) textOffsetY + position + 10.0f), width, 20,
               juce::Justification::centred, false);
}
