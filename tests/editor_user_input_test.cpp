// The editor under a user's hand while its timer runs: a pop-up choice that JUCE delivers
// after a timer tick, and mouse-wheel notches on the sliders of integer parameters.

#include "support/ControlsTestSupport.h"
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <functional>

using editor_test::EditorFixture;
using processor_test::runMessagesUntil;

namespace
{
using Editor = TamselAudioProcessorEditor;

/** One wheel notch as X11 delivers it (50/256 per notch), each with a time of its own: JUCE
    ignores a wheel event that repeats the time of the last one. */
void wheelNotch(juce::Slider& slider, bool up)
{
    static juce::int64 clock = juce::Time::currentTimeMillis();
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> centre(slider.getWidth() / 2.0f, slider.getHeight() / 2.0f);
    const juce::Time when(++clock);
    const juce::MouseEvent e(source, centre, {}, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &slider, &slider, when, centre, when, 0, false);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = (up ? 1.0f : -1.0f) * 50.0f / 256.0f;
    slider.mouseWheelMove(e, wheel);
}
} // namespace

TEST(EditorUserInput, APopupChoiceSurvivesATickBeforeItsNotification)
{
    struct Case
    {
        const char* name;
        juce::ComboBox Editor::*box;
        int before, chosen; // item IDs
        std::function<int(EditorFixture&)> shownByProcessor;
        std::function<void(EditorFixture&, int)> setAsHost;
    };
    auto parameter = [](Param::Index index)
    {
        return std::pair { std::function<int(EditorFixture&)>([index](EditorFixture& f) { return f.get(index); }),
                           std::function<void(EditorFixture&, int)>(
                               [index](EditorFixture& f, int v)
                               {
                                   auto& p = f.p().synthesiser.parameters[index];
                                   p.setValueNotifyingHost(p.convertTo0to1((float) v));
                               }) };
    };
    auto program = [](EditorFixture& f) { return f.p().getCurrentProgram() + 1; };
    auto setProgram = [](EditorFixture& f, int id) { f.p().setCurrentProgram(id - 1); };
    auto curve = [](EditorFixture& f) { return f.p().velocityCurveIndex.load() + 1; };
    auto setCurve = [](EditorFixture& f, int id) { f.p().velocityCurveIndex = id - 1; };

    const Case cases[] = {
        { "style", &Editor::styleBox, 1, 3, parameter(Param::style).first, parameter(Param::style).second },
        { "picking", &Editor::pickingBox, 1, 4, parameter(Param::picking).first, parameter(Param::picking).second },
        { "bendType", &Editor::bendTypeBox, 1, 2, parameter(Param::bendType).first, parameter(Param::bendType).second },
        { "polyphony", &Editor::polyphonyBox, 30, 64, parameter(Param::polyphony).first,
          parameter(Param::polyphony).second },
        { "sustainType", &Editor::sustainTypeBox, 1, 2, parameter(Param::sustainType).first,
          parameter(Param::sustainType).second },
        { "preset", &Editor::presetSelector, 14, 6, program, setProgram },
        { "velocity curve", &Editor::velocityCurveSelector, 4, 3, curve, setCurve },
    };

    EditorFixture f;
    auto& e = f.open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& box = e.*c.box;
        c.setAsHost(f, c.before);
        e.timerCallback();
        ASSERT_EQ(box.getSelectedId(), c.before);

        box.setSelectedId(c.chosen, juce::sendNotificationAsync); // how the pop-up applies a choice
        e.timerCallback();                                        // a tick before the notification
        runMessagesUntil([&] { return c.shownByProcessor(f) == c.chosen; }, test_time::scaledMs(1000));
        EXPECT_EQ(c.shownByProcessor(f), c.chosen) << "the handler acted on the user's choice";
        e.timerCallback();
        EXPECT_EQ(box.getSelectedId(), c.chosen);

        // Once handled, the box follows the processor again.
        c.setAsHost(f, c.before);
        e.timerCallback();
        EXPECT_EQ(box.getSelectedId(), c.before);
    }
}

TEST(EditorUserInput, WheelNotchesStepIntegerSlidersEvenlyBothWays)
{
    // A notch moves 0.15 x 50/256 of the range, under one unit on the small ranges: whole
    // steps of at least one, rounded, and the same size up and down.
    struct Case
    {
        const char* parameterId;
        Param::Index index;
        int start, notches, afterUp, afterDown;
    };
    const Case cases[] = {
        { "neck1", Param::neck1, 3, 5, 8, 0 },
        { "bendSize", Param::bendSize, 5, 5, 10, 1 },
        { "bendLast", Param::bendLast, 3, 2, 5, 1 },
        { "compWet", Param::compWet, 6, 3, 9, 3 },
        { "volume", Param::volume, 50, 5, 65, 35 },            // 2.9 a notch: three steps
        { "fineTune", Param::fineTune, -2, 2, 4, -8 },         // from a negative value too
        { "compThresh", Param::compThresh, -30, 3, -24, -36 }, // 2.1 a notch: two steps
        { "velocity3", Param::velocity3, 40, 2, 46, 34 },
    };

    EditorFixture f;
    auto& e = f.open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.parameterId);
        auto* slider = e.sliderFor(c.parameterId);
        ASSERT_NE(slider, nullptr);
        for (const bool up : { true, false })
        {
            f.f.set(c.index, c.start);
            e.timerCallback();
            ASSERT_EQ(slider->getValue(), (double) c.start);
            for (int n = 0; n < c.notches; ++n)
            {
                wheelNotch(*slider, up);
                e.timerCallback(); // writes the parameter's integer back into the slider
            }
            EXPECT_EQ(f.get(c.index), up ? c.afterUp : c.afterDown) << (up ? "up" : "down");
        }
    }
}
