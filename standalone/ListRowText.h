#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A list row's text as the device lists draw it: the list's text colour (dimmed when the row
    is off), 0.6 of the row height, left-aligned, never wrapped. */
inline void drawTextLayout(juce::Graphics& g, juce::Component& owner, juce::StringRef text,
                           const juce::Rectangle<int>& textBounds, bool enabled)
{
    const auto textColour =
        owner.findColour(juce::ListBox::textColourId, true).withMultipliedAlpha(enabled ? 1.0f : 0.6f);

    juce::AttributedString attributedString { text };
    attributedString.setColour(textColour);
    attributedString.setFont((float) textBounds.getHeight() * 0.6f);
    attributedString.setJustification(juce::Justification::centredLeft);
    attributedString.setWordWrap(juce::AttributedString::WordWrap::none);

    juce::TextLayout textLayout;
    textLayout.createLayout(attributedString, (float) textBounds.getWidth(), (float) textBounds.getHeight());
    textLayout.draw(g, textBounds.toFloat());
}

/** An empty list's message: grey, half a row high, centred in the list's top half. Drawn over
    the list's children, since its opaque viewport would cover anything drawn beneath. */
inline void drawNoItemsMessage(juce::Graphics& g, juce::ListBox& list, const juce::String& message)
{
    g.setColour(juce::Colour(0xff808080));
    g.setFont(0.5f * (float) list.getRowHeight());
    g.drawText(message, 0, 0, list.getWidth(), list.getHeight() / 2, juce::Justification::centred, true);
}
