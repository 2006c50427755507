/*
 * Draws a single line with the sample rate on the left and a version text on the right. The
 * version text is fixed at construction from the plugin wrapper type. The rate is atomic, so
 * setSampleRate may run on any thread while paint reads it.
 */
#include "editor/controls/VersionLabel.h"

#include <cmath>

Izorvid_VersionHz_JUCE_Control::Izorvid_VersionHz_JUCE_Control(juce::AudioProcessor::WrapperType wrapperType,
                                                               double sampleRate)
    : versionText(versionTextFor(wrapperType)), rate(sampleRate)
{
}

Izorvid_VersionHz_JUCE_Control::~Izorvid_VersionHz_JUCE_Control() = default;

juce::String Izorvid_VersionHz_JUCE_Control::versionTextFor(juce::AudioProcessor::WrapperType wrapperType)
{
    using P = juce::AudioProcessor;
    const char* prefix = "UND_v";
    // An unlisted wrapper type keeps UND_v and gives UND_v1.1.2i; the standalone application gives
    // APP_v1.1.2i.
    switch (wrapperType)
    {
        case P::wrapperType_VST:
            prefix = "VST2_v";
            break;
        case P::wrapperType_VST3:
            prefix = "VST3_v";
            break;
        case P::wrapperType_AudioUnit:
            prefix = "AU2_v";
            break;
        case P::wrapperType_AudioUnitv3:
            prefix = "AU3_v";
            break;
        case P::wrapperType_AAX:
            prefix = "AAX_v";
            break;
        case P::wrapperType_Standalone:
            prefix = "APP_v";
            break;
        case P::wrapperType_Unity:
            prefix = "UTY_v";
            break;
        default:
            break;
    }
    return juce::String(prefix) + "1.1.2" + "i";
}

void Izorvid_VersionHz_JUCE_Control::setSampleRate(double sampleRate)
{
    rate.store(sampleRate);
    // prepareToPlay may call this on the audio thread: the label repaints later on the
    // message thread and nobody waits for it.
    juce::MessageManager::callAsync(
        [safe = juce::Component::SafePointer<juce::Component>(this)]
        {
            // The safe pointer makes the repaint do nothing if the label was deleted before the
            // message ran.
            if (safe != nullptr)
                safe->repaint();
        });
}

juce::String Izorvid_VersionHz_JUCE_Control::getRateText() const
{
    const double r = rate.load();
    // A NaN or infinite rate is shown as 0, because llround has no usable result for such values.
    if (! std::isfinite(r))
        return "0";
    // The rate is rounded to the nearest integer, with halves going away from zero: 44100.4 gives
    // 44100 and 47999.5 gives 48000.
    return juce::String((juce::int64) std::llround(r));
}

void Izorvid_VersionHz_JUCE_Control::paint(juce::Graphics& g)
{
    const juce::Rectangle<int> box(0, 0, kTextWidth, 20);
    g.setFont(14.0f);
    g.setColour(juce::Colour(0xffcccccc));
    // Both texts share one box, kTextWidth wide and 20 high: the rate in light grey, the version
    // in near-black.
    g.drawText(getRateText() + " Hz", box, juce::Justification::topLeft, false);
    g.setColour(juce::Colour(0xff050505));
    g.drawText(versionText, box, juce::Justification::topRight, false);
}
