#include "editor/IntegerSlider.h"

#include <cmath>

void IntegerSlider::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // JUCE's own wheel handling (duplicate events, gestures, limits) runs; only the value it
    // asks to snap is replaced.
    const juce::ScopedValueSetter<bool> moving(wheelMoving, true);
    juce::Slider::mouseWheelMove(e, wheel);
}

double IntegerSlider::snapValue(double attemptedValue, DragMode dragMode)
{
    if (! wheelMoving)
        return juce::Slider::snapValue(attemptedValue, dragMode);
    return wheelTarget(getValue(), attemptedValue, getMinimum(), getMaximum());
}

double IntegerSlider::wheelTarget(double current, double attempted, double minimum, double maximum) noexcept
{
    const double from = std::trunc(current);
    const double step = std::max(1.0, std::round(std::abs(attempted - current)));
    return juce::jlimit(minimum, maximum, attempted > current ? from + step : from - step);
}
