#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slider over an integer parameter. Its range stays continuous, but one mouse-wheel notch
    moves it by whole steps, at least one and the same size up and down: JUCE's wheel step is
    a fraction of the range, which the value handlers would truncate away (a notch up on a
    0 to 8 slider would change nothing, a notch down would take a whole step). */
class IntegerSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    double snapValue(double attemptedValue, DragMode dragMode) override;

    /** The value one wheel step moves to from current toward attempted: the parameter value
        (current truncated toward zero) plus or minus the rounded distance, at least 1, kept
        inside [minimum, maximum]. */
    static double wheelTarget(double current, double attempted, double minimum, double maximum) noexcept;

private:
    bool wheelMoving = false;
};
