#pragma once

#include "standalone/ZorvidStandaloneFilterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The window's content: the processor's editor, with the muted-input bar above it for
    processors that could feed back (never for the instrument). Sized to the editor. */
class ZorvidStandaloneFilterWindow::MainContentComponent : public juce::Component,
                                                           public juce::Value::Listener,
                                                           public juce::Button::Listener,
                                                           public juce::ComponentListener
{
public:
    explicit MainContentComponent(ZorvidStandaloneFilterWindow& owner);
    /** Tells the processor its editor goes before deleting it. */
    ~MainContentComponent() override;

    void resized() override;
    void valueChanged(juce::Value& value) override;
    void buttonClicked(juce::Button*) override;
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;

    class NotificationArea : public juce::Component
    {
    public:
        static constexpr int height = 30;

        explicit NotificationArea(juce::Button::Listener* settingsButtonListener);
        void paint(juce::Graphics& g) override;
        void resized() override;

        juce::Label notification { "notification", "Audio input is muted to avoid feedback loop" };
        juce::TextButton settingsButton { "Settings..." };
    };

    ZorvidStandaloneFilterWindow& owner;
    NotificationArea notification;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool shouldShowNotification = false;

private:
    void inputMutedChanged(bool muted);
    juce::Rectangle<int> getSizeToContainEditor() const;

    juce::Value inputMutedValue;
    bool preventResizingEditor = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainContentComponent)
};
