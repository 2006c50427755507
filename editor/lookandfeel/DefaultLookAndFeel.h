#pragma once

#include "editor/lookandfeel/WindowLookAndFeel.h"

/** The editor's process-wide look-and-feel: windows, title bars, pop-up menus, combo boxes and
    every control without a look-and-feel of its own. It unsets itself as the process-wide
    default when destroyed, so windows that outlive it are told and redraw with JUCE's own. */
class DefaultLookAndFeel : public WindowLookAndFeel
{
public:
    DefaultLookAndFeel();
    ~DefaultLookAndFeel() override;

    /** Makes this the process-wide default and gives menus and combo boxes the editor's colours. */
    void makeProcessDefault();

    /** A plain bar for sliders nobody styled. A maximum-thumb position of 0 gives no place for the
        thumb: then only the background is drawn. */
    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

protected:
    juce::Button* createTitleBarButton(const juce::String& name, juce::Colour colour, const juce::Path& normalShape,
                                       const juce::Path& toggledShape) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DefaultLookAndFeel)
};
