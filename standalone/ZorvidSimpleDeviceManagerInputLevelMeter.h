/*
 * Polls the device manager's input level twenty times a second and draws it through the look and
 * feel. It repaints only when the level moves by more than 0.005. While hidden, it sets the level
 * to zero without repainting, so the first visible tick compares against silence.
 */
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

/** The device manager's input level, polled every 50 ms while showing. */
class ZorvidSimpleDeviceManagerInputLevelMeter : public juce::Component, public juce::Timer
{
public:
    explicit ZorvidSimpleDeviceManagerInputLevelMeter(juce::AudioDeviceManager& m) : manager(m)
    {
        startTimerHz(20);
        inputLevelGetter = manager.getInputLevelGetter();
    }

    void timerCallback() override
    {
        if (isShowing())
        {
            auto newLevel = (float) inputLevelGetter->getCurrentLevel();
            // A change from 0.300 to 0.303 is skipped, while one to 0.310 repaints.
            if (std::abs(level - newLevel) > 0.005f)
            {
                level = newLevel;
                repaint();
            }
        }
        else
        {
            level = 0;
        }
    }

    void paint(juce::Graphics& g) override
    {
        // The cube root makes quiet input visible.
        getLookAndFeel().drawLevelMeter(g, getWidth(), getHeight(), (float) std::exp(std::log(level) / 3.0));
    }

private:
    juce::AudioDeviceManager& manager;
    juce::AudioDeviceManager::LevelMeter::Ptr inputLevelGetter;
    float level = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidSimpleDeviceManagerInputLevelMeter)
};
