/*
 * Builds the content of the Audio/MIDI settings dialog. A device selector fills most of it. For
 * processors that could feed output back into input, a mute toggle row sits above the selector.
 * The holder goes to the selector as its samples-directory listener. The MIDI output selector is
 * asked for only when the processor produces MIDI. resized places the mute row first and gives
 * what is left to the selector.
 */
#include "standalone/SettingsComponent.h"

ZorvidStandalonePluginHolder::SettingsComponent::SettingsComponent(ZorvidStandalonePluginHolder& holder,
                                                                   int maxAudioInputChannels,
                                                                   int maxAudioOutputChannels)
    : owner(holder),
      deviceSelector(holder.deviceManager, 0, maxAudioInputChannels, 0, maxAudioOutputChannels, true,
                     holder.processor != nullptr && holder.processor->producesMidi(), true, false, &holder),
      shouldMuteLabel("Feedback Loop:", "Feedback Loop:"), shouldMuteButton("Mute audio input")
{
    setOpaque(true);
    shouldMuteButton.setClickingTogglesState(true);
    // referTo shares one Value with the holder, so a click changes shouldMuteInput directly, and a
    // change made elsewhere shows in the button without any listener code here.
    shouldMuteButton.getToggleStateValue().referTo(owner.shouldMuteInput);

    addAndMakeVisible(deviceSelector);
    if (owner.processorHasPotentialFeedbackLoop)
    {
        addAndMakeVisible(shouldMuteButton);
        addAndMakeVisible(shouldMuteLabel);
        // Passing true attaches the label on the left, into the space that resized leaves free by
        // starting the button at 35% of the width.
        shouldMuteLabel.attachToComponent(&shouldMuteButton, true);
    }
}

void ZorvidStandalonePluginHolder::SettingsComponent::paint(juce::Graphics& g)
{
    g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}

void ZorvidStandalonePluginHolder::SettingsComponent::resized()
{
    auto r = getLocalBounds();
    if (owner.processorHasPotentialFeedbackLoop)
    {
        const auto itemHeight = deviceSelector.getItemHeight();
        auto extra = r.removeFromTop(itemHeight);
        // The gap is half an item height. With itemHeight 24, the button spans y 12 to 36 and the
        // selector starts at 36, just below it.
        const auto separatorHeight = itemHeight >> 1;
        // Uses the same 35% and 60% columns that the selector uses for its own controls, so the
        // button lines up with them.
        shouldMuteButton.setBounds(extra.proportionOfWidth(0.35f), separatorHeight, extra.proportionOfWidth(0.60f),
                                   itemHeight);
        r.removeFromTop(separatorHeight);
    }
    deviceSelector.setBounds(r);
}
