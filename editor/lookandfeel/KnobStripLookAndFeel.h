#pragma once

#include "editor/lookandfeel/FrameStrip.h"

/** A knob drawn as one frame of a strip, with its value written below the knob. Subclasses
    say which frame and which text a value shows. */
class KnobStripLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~KnobStripLookAndFeel() override;

    /** Draws nothing: the knob writes its own value, so its text box stays empty. */
    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    int getSliderThumbRadius(juce::Slider& slider) override;

    FrameStrip strip;
    const juce::Colour textColour;

protected:
    KnobStripLookAndFeel(const char* stripName, juce::Colour textColour);

    virtual int frameFor(double value) const = 0;
    virtual juce::String textFor(double value) const = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KnobStripLookAndFeel)
};
