#pragma once

#include "editor/EditorLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The sample rate ("48000 Hz", left) and the program's version ("APP_v1.1.2i", right). */
class Izorvid_VersionHz_JUCE_Control : public juce::Component
{
public:
    static constexpr int kTextWidth = EditorLayout::versionTextWidth;

    Izorvid_VersionHz_JUCE_Control(juce::AudioProcessor::WrapperType wrapperType, double sampleRate);
    ~Izorvid_VersionHz_JUCE_Control() override;

    /** The version text for a wrapper type: its prefix ("APP_v" for the standalone application), "1.1.2" and "i". */
    static juce::String versionTextFor(juce::AudioProcessor::WrapperType wrapperType);

    /** Shows a new rate; callable from any thread, the repaint follows on the message thread. */
    void setSampleRate(double sampleRate);
    /** The rate as drawn, without decimals ("44100"). */
    juce::String getRateText() const;
    const juce::String& getVersionText() const noexcept { return versionText; }

    void paint(juce::Graphics& g) override;

private:
    const juce::String versionText;
    std::atomic<double> rate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Izorvid_VersionHz_JUCE_Control)
};
