#pragma once

#include "editor/EditorLayout.h"
#include "tests/support/RecordingRenderer.h"

#include <functional>
#include <memory>

namespace laf_test
{
/** A look-and-feel and a control drawn with it, at the control's size in the editor. The
    control is declared last, so it is destroyed before its look-and-feel. */
struct StyledControl
{
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;
    std::unique_ptr<juce::Component> component;

    juce::Slider& slider() { return dynamic_cast<juce::Slider&>(*component); }
    juce::ToggleButton& toggle() { return dynamic_cast<juce::ToggleButton&>(*component); }
};

/** A slider as the editor builds it: style, text box, range (interval 0) and the size of its
    bounds in the layout; the look-and-feel is set before the bounds, as the editor does. */
inline StyledControl makeSlider(std::unique_ptr<juce::LookAndFeel> lookAndFeel, juce::Slider::SliderStyle style,
                                bool boxBelow, EditorLayout::Box bounds, double minimum, double maximum)
{
    StyledControl control;
    control.lookAndFeel = std::move(lookAndFeel);
    auto slider =
        std::make_unique<juce::Slider>(style, boxBelow ? juce::Slider::TextBoxBelow : juce::Slider::NoTextBox);
    if (boxBelow)
        slider->setTextBoxIsEditable(false);
    slider->setLookAndFeel(control.lookAndFeel.get());
    slider->setRange(minimum, maximum, 0.0);
    slider->setBounds(0, 0, bounds.width, bounds.height);
    control.component = std::move(slider);
    return control;
}

inline StyledControl makeToggle(std::unique_ptr<juce::LookAndFeel> lookAndFeel, EditorLayout::Box bounds)
{
    StyledControl control;
    control.lookAndFeel = std::move(lookAndFeel);
    auto toggle = std::make_unique<juce::ToggleButton>();
    toggle->setClickingTogglesState(true);
    toggle->setLookAndFeel(control.lookAndFeel.get());
    toggle->setBounds(0, 0, bounds.width, bounds.height);
    control.component = std::move(toggle);
    return control;
}

/** The slider's track area, as JUCE hands it to drawLinearSlider and drawRotarySlider. */
inline juce::Rectangle<int> trackArea(juce::Slider& slider)
{
    return slider.getLookAndFeel().getSliderLayout(slider).sliderBounds;
}

/** The glyphs that drawing text with JUCE's default typeface at height 10 records. */
inline std::vector<RecordingRenderer::GlyphDraw> glyphsOf(const juce::String& text, juce::Rectangle<int> area,
                                                          juce::Colour colour, int width, int height)
{
    return recordDrawing(width, height,
                         [&](juce::Graphics& g)
                         {
                             g.setColour(colour);
                             g.setFont(juce::Font(10.0f));
                             g.drawText(text, area, juce::Justification::centred, false);
                         })
        .glyphs;
}
} // namespace laf_test
