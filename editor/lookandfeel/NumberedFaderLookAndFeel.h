#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A vertical fader drawn as a cap image with the value's number below it. The cap stays where
    it was drawn while the integer value stays the same, so it does not creep while dragged
    within one step. */
class NumberedFaderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~NumberedFaderLookAndFeel() override;

    /** Draws nothing: the fader shows its own number, so its text box stays empty. */
    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    const int thumbOffsetX;
    const int thumbOffsetY;
    const int textOffsetY = 0;
    juce::Image thumbImage;
    float lastValue = 0.0f;
    float lastPosition = -1.0f;
    int lastIntValue = 0;

protected:
    NumberedFaderLookAndFeel(int thumbOffsetX, int thumbOffsetY, juce::Image thumbImage);

    /** Draws the cap for a thumb at the given position. */
    virtual void drawThumb(juce::Graphics& g, int x, float position, juce::Slider& slider) = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NumberedFaderLookAndFeel)
};
