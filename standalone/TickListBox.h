#pragma once

#include "standalone/ListRowText.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A device list whose rows each carry a tick box: a click on the tick box, a double click or
    the return key flips the row, and an empty list shows its message. The derived list says
    what its rows are and what flipping one does; it sets itself as the model once its rows
    are known. */
class TickListBox : public juce::ListBox, public juce::ListBoxModel
{
public:
    explicit TickListBox(const juce::String& noItems) : juce::ListBox({}, nullptr), noItemsMessage(noItems)
    {
        setOutlineThickness(1);
    }

    void listBoxItemClicked(int row, const juce::MouseEvent& e) override
    {
        selectRow(row);

        if (e.x < getTickX())
            flipEnablement(row);
    }

    void listBoxItemDoubleClicked(int row, const juce::MouseEvent&) override { flipEnablement(row); }

    void returnKeyPressed(int row) override { flipEnablement(row); }

    void paintOverChildren(juce::Graphics& g) override
    {
        juce::ListBox::paintOverChildren(g);

        if (getNumRows() == 0)
            drawNoItemsMessage(g, *this, noItemsMessage);
    }

protected:
    /** Turns the row's input or output on when it is off, and off when it is on. */
    virtual void flipEnablement(int row) = 0;

    /** The tick box left of the row's text, ticked when the row is on. */
    void paintTickRow(juce::Graphics& g, const juce::String& text, int width, int height, bool enabled)
    {
        auto x = getTickX();
        auto tickW = (float) height * 0.75f;

        getLookAndFeel().drawTickBox(g, *this, (float) x - tickW, ((float) height - tickW) * 0.5f, tickW, tickW,
                                     enabled, true, true, false);

        drawTextLayout(g, *this, text, { x + 5, 0, width - x - 5, height }, enabled);
    }

    int getTickX() const { return getRowHeight(); }

private:
    const juce::String noItemsMessage;
};
