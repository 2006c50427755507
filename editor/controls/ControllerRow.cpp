#include "editor/controls/ControllerRow.h"

#include "editor/controls/HalfSize.h"
#include "editor/controls/MidiControllerPage.h"
#include "editor/EditorLayout.h"
#include "resources/ArtworkImages.h"

#include <cstdio>

namespace
{
constexpr auto kUpArrow = EditorLayout::controllerUpArrow;
constexpr auto kDownArrow = EditorLayout::controllerDownArrow;
constexpr auto kLearnBox = EditorLayout::controllerLearnZone;
constexpr int kLearnImageX = EditorLayout::controllerLearnBox.x;
constexpr int kLearnImageY = EditorLayout::controllerLearnBox.y;
constexpr int kHighestController = 127;
constexpr float kNarrowestNumber = 0.7f; // horizontal scale that still fits "127" in the number field
} // namespace

IzorvidMIDI_CC_JUCE_Control::IzorvidMIDI_CC_JUCE_Control(int x, int y, const juce::String& assignmentId,
                                                         const juce::String& targetId, int64_t defaultController,
                                                         IzorvidMIDI_JUCE_Control* owningPage,
                                                         TamselProcessorCallbacks* processorCallbacks)
    : target(targetId), ccId(assignmentId), defaultCc(defaultController),
      learnImage(ArtworkImages::get("learn_lit.png")), page(owningPage), callbacks(processorCallbacks)
{
    setBounds(x, y, kWidth, kHeight);
    if (callbacks != nullptr)
        currentCc = callbacks->getParameterValue(ccId);
    writeText();
    previousCc = 0;
}

IzorvidMIDI_CC_JUCE_Control::~IzorvidMIDI_CC_JUCE_Control()
{
    cancelPendingUpdate();
}

void IzorvidMIDI_CC_JUCE_Control::writeText()
{
    std::snprintf(text, sizeof(text), "%lld", (long long) currentCc);
}

void IzorvidMIDI_CC_JUCE_Control::refreshFromParameter()
{
    if (callbacks != nullptr)
    {
        previousCc = currentCc;
        currentCc = callbacks->getParameterValue(ccId);
    }
    writeText();
}

void IzorvidMIDI_CC_JUCE_Control::disarm()
{
    state.store(shownState);
    refreshFromParameter();
    repaint();
}

void IzorvidMIDI_CC_JUCE_Control::applyDefault()
{
    if (callbacks != nullptr)
        callbacks->setParameterValue(ccId, (int32_t) defaultCc);
    refreshFromParameter();
}

void IzorvidMIDI_CC_JUCE_Control::applyLearnedController(int controllerNumber, bool force)
{
    if (force)
    {
        state.store(shownState);
        storeNumber(controllerNumber);
        return;
    }
    // Audio thread: the first controller to find the row armed wins it; everything that
    // touches parameters, the controller table, other rows or the screen waits for the
    // message thread, which also paints and clicks these rows.
    int expected = armed;
    if (! state.compare_exchange_strong(expected, shownState))
        return;
    learnedNumber.store(controllerNumber);
    triggerAsyncUpdate();
}

void IzorvidMIDI_CC_JUCE_Control::handleAsyncUpdate()
{
    // The page took every learn on its way when it closed; one that reaches a closed page
    // after that is dropped, since the close has already committed the controller table.
    if (state.load() == inactive)
    {
        learnedNumber.store(-1);
        return;
    }
    takePendingLearn();
}

void IzorvidMIDI_CC_JUCE_Control::takePendingLearn()
{
    const int n = learnedNumber.exchange(-1);
    if (n >= 0)
        storeNumber(n);
}

void IzorvidMIDI_CC_JUCE_Control::storeNumber(int controllerNumber)
{
    if (callbacks != nullptr)
    {
        callbacks->setParameterValue(ccId, controllerNumber);
        previousCc = currentCc;
        currentCc = callbacks->getParameterValue(ccId);
    }
    writeText();
    if (page != nullptr)
        page->syncAssignments();
    repaint();
}

bool IzorvidMIDI_CC_JUCE_Control::hitTest(int x, int y)
{
    return state.load() != inactive && x >= 0 && x <= kWidth && y >= 0 && y <= kHeight;
}

void IzorvidMIDI_CC_JUCE_Control::mouseUp(const juce::MouseEvent& e)
{
    const int s = state.load();
    if (s == armed)
    {
        disarm();
        return;
    }
    if (s != shownState)
        return;

    const bool up = kUpArrow.contains(e.x, e.y);
    const bool down = ! up && kDownArrow.contains(e.x, e.y);
    if (up || down)
    {
        if (callbacks == nullptr)
            return;
        const int v = callbacks->getParameterValue(ccId);
        if ((up && v >= kHighestController) || (down && v <= 0))
            return;
        callbacks->setParameterValue(ccId, up ? v + 1 : v - 1);
        refreshFromParameter();
        repaint();
        if (page != nullptr)
            page->syncAssignments();
        return;
    }

    if (kLearnBox.contains(e.x, e.y))
    {
        state.store(armed);
        if (page != nullptr)
            page->armRow(this);
        repaint();
    }
}

void IzorvidMIDI_CC_JUCE_Control::paint(juce::Graphics& g)
{
    const int s = state.load();
    if (s == inactive)
        return;
    g.setFont(16.0f);
    if (s == armed)
    {
        g.setColour(juce::Colours::white);
        g.drawText("?", textBox, juce::Justification::centredLeft, false);
        drawHalfSize(g, learnImage, kLearnImageX, kLearnImageY);
        return;
    }
    if (currentCc != 0)
    {
        g.setColour(juce::Colour(duplicate ? 0xffc83700 : 0xff7eff00));
        // Three digits are wider than the box at this height: they are narrowed to fit, where
        // drawText would leave out the glyphs that overrun.
        g.drawFittedText(text, textBox, juce::Justification::centredLeft, 1, kNarrowestNumber);
    }
    else
    {
        g.setColour(juce::Colour(0xffffffff));
        g.drawText("--", textBox, juce::Justification::centredLeft, false);
    }
}
