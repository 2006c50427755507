/*
 * The subclass picks the frame and the text for the slider's value. The frame is drawn at the
 * component's top-left, and the text is centred in a box below it in the chosen colour.
 */
#include "editor/lookandfeel/KnobStripLookAndFeel.h"

#include "resources/ArtworkImages.h"

KnobStripLookAndFeel::KnobStripLookAndFeel(const char* stripName, juce::Colour colour)
    : strip(ArtworkImages::get(stripName), 101), textColour(colour)
{
}

KnobStripLookAndFeel::~KnobStripLookAndFeel() = default;

void KnobStripLookAndFeel::drawLabel(juce::Graphics&, juce::Label&)
{
}

void KnobStripLookAndFeel::drawRotarySlider(juce::Graphics& g, int, int, int width, int height, float, float, float,
                                            juce::Slider& slider)
{
    const auto value = slider.getValue();
    strip.drawFrame(g, frameFor(value), 0, 0);

    // Just below the knob: a quarter of the 2x frame's height is half the drawn knob.
    const auto textTop = (strip.image.getHeight() / strip.numFrames) / 4 + 4;
    g.setColour(textColour);
    g.setFont(juce::Font(10.0f));
    g.drawText(textFor(value), 0, textTop, width, height, juce::Justification::centred, false);
}

int KnobStripLookAndFeel::getSliderThumbRadius(juce::Slider&)
{
    return 32;
}
