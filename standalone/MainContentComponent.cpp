/*
 * Hosts the processor's editor with the muted-input bar above it, and follows the editor's size.
 * As the editor's component listener it resizes itself to the editor plus the bar's height, and
 * resized places the bar and then the editor beneath it. The muted-input Value, shared with the
 * plug-in holder, is listened to only when the processor could feed back. Each change shows or
 * hides the bar and resizes. The bar's button opens the holder's device settings dialog.
 */
#include "standalone/MainContentComponent.h"

using Content = ZorvidStandaloneFilterWindow::MainContentComponent;

Content::MainContentComponent(ZorvidStandaloneFilterWindow& filterWindow) : owner(filterWindow), notification(this)
{
    auto& processor = *owner.pluginHolder->processor;
    // A processor without an editor of its own, or one that makes none, gets JUCE's generic
    // parameter editor.
    editor.reset(processor.hasEditor() ? processor.createEditorIfNeeded() : nullptr);
    if (editor == nullptr)
        editor = std::make_unique<juce::GenericAudioProcessorEditor>(processor);

    inputMutedValue.referTo(owner.pluginHolder->shouldMuteInput);

    editor->addComponentListener(this);
    // Called by hand once so the content takes the editor's size before it is shown.
    componentMovedOrResized(*editor, false, true);
    addAndMakeVisible(editor.get());

    addChildComponent(notification);

    if (owner.pluginHolder->processorHasPotentialFeedbackLoop)
    {
        inputMutedValue.addListener(this);
        shouldShowNotification = inputMutedValue.getValue();
    }
    // Runs even without the listener, so the bar's visibility and the size are set either way.
    inputMutedChanged(shouldShowNotification);
}

Content::~MainContentComponent()
{
    if (editor != nullptr)
    {
        editor->removeComponentListener(this);
        if (auto* processor = owner.pluginHolder->processor.get())
            processor->editorBeingDeleted(editor.get());
        editor = nullptr;
    }
}

void Content::resized()
{
    auto r = getLocalBounds();
    if (shouldShowNotification)
        notification.setBounds(r.removeFromTop(NotificationArea::height));

    if (editor != nullptr)
    {
        // The editor's transform is undone on the corner so that, once transformed, the editor's
        // origin lands at the top-left of the area below the bar.
        const auto newPos = r.getTopLeft().toFloat().transformedBy(editor->getTransform().inverted());
        if (preventResizingEditor)
            editor->setTopLeftPosition(newPos.roundToInt());
        else
            editor->setBoundsConstrained(editor->getLocalArea(this, r.toFloat()).withPosition(newPos).toNearestInt());
    }
}

void Content::valueChanged(juce::Value& value)
{
    inputMutedChanged(value.getValue());
}

void Content::buttonClicked(juce::Button*)
{
    owner.pluginHolder->openDeviceSettingsDialog();
}

void Content::componentMovedOrResized(juce::Component&, bool, bool)
{
    // While set, resized only moves the editor, so this setSize cannot resize the editor back and
    // start a loop.
    const juce::ScopedValueSetter<bool> scope(preventResizingEditor, true);
    if (editor != nullptr)
    {
        const auto rect = getSizeToContainEditor();
        // For example, an editor 400 pixels high with the bar shown gives content 430 pixels high.
        setSize(rect.getWidth(), rect.getHeight() + (shouldShowNotification ? NotificationArea::height : 0));
    }
}

void Content::inputMutedChanged(bool muted)
{
    shouldShowNotification = muted;
    notification.setVisible(shouldShowNotification);
    if (editor != nullptr)
    {
        const auto rect = getSizeToContainEditor();
        setSize(rect.getWidth(), rect.getHeight() + (shouldShowNotification ? NotificationArea::height : 0));
    }
}

juce::Rectangle<int> Content::getSizeToContainEditor() const
{
    if (editor != nullptr)
        return getLocalArea(editor.get(), editor->getLocalBounds());
    return {};
}

Content::NotificationArea::NotificationArea(juce::Button::Listener* settingsButtonListener)
{
    setOpaque(true);
    notification.setColour(juce::Label::textColourId, juce::Colour(0xff000000));
    settingsButton.addListener(settingsButtonListener);
    addAndMakeVisible(notification);
    addAndMakeVisible(settingsButton);
}

void Content::NotificationArea::paint(juce::Graphics& g)
{
    auto r = getLocalBounds();
    g.setColour(juce::Colour(0xffb8860b));
    g.fillRect(r.removeFromBottom(1));
    g.setColour(juce::Colour(0xfffafad2));
    g.fillRect(r);
}

void Content::NotificationArea::resized()
{
    auto r = getLocalBounds().reduced(5);
    settingsButton.setBounds(r.removeFromRight(70));
    notification.setBounds(r);
}
