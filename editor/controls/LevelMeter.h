#pragma once

#include "editor/EditorLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The output level meter: the lit segments, with the dark ones over the part above the level. */
class IzorvidJUCEMeterControl : public juce::Component
{
public:
    static constexpr int kMeterHeight = EditorLayout::meterHeight;

    IzorvidJUCEMeterControl(const juce::Image& lit, const juce::Image& unlit);
    ~IzorvidJUCEMeterControl() override;

    /** The level in percent (0 to 100); the editor's timer writes it. True when the level
        changed, so that the meter needs repainting. */
    bool setPercent(int newPercent) noexcept
    {
        const bool changed = newPercent != percent;
        percent = newPercent;
        return changed;
    }
    int getPercent() const noexcept { return percent; }

    /** How many editor pixels from the top the dark segments cover at a level. */
    static int coveredHeight(int percent) noexcept;

    void paint(juce::Graphics& g) override;

private:
    int percent = 0;
    juce::Image litImage;
    juce::Image unlitImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IzorvidJUCEMeterControl)
};
