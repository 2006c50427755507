#include "editor/TamselAudioProcessorEditor.h"

#include "processor/TamselAudioProcessor.h"

// The processor calls these under its editor lock, from the message thread, the audio
// thread or the download thread. Waiting for the message thread here could deadlock against
// a message-thread caller of the processor, so each request is stored and applied later.

void TamselAudioProcessorEditor::setLiveDisplay(bool animate)
{
    pendingLiveDisplay = animate ? 1 : 0;
    triggerAsyncUpdate();
}

void TamselAudioProcessorEditor::showSampleRate(double sampleRate)
{
    pendingSampleRate = sampleRate;
    triggerAsyncUpdate();
}

MidiLearnControl* TamselAudioProcessorEditor::getArmedMidiLearnControl()
{
    return midiPage.getArmedRow();
}

void TamselAudioProcessorEditor::repaintDownloadPage()
{
    pendingDownloadRepaint = true;
    triggerAsyncUpdate();
}

void TamselAudioProcessorEditor::refreshDownloadStatusText()
{
    pendingDownloadTextRefresh = true;
    triggerAsyncUpdate();
}

void TamselAudioProcessorEditor::closeDownloadPage()
{
    pendingDownloadClose = true;
    triggerAsyncUpdate();
}

void TamselAudioProcessorEditor::handleAsyncUpdate()
{
    const int live = pendingLiveDisplay.exchange(-1);
    if (live >= 0)
        applyLiveDisplay(live != 0);

    const double rate = pendingSampleRate.exchange(-1.0);
    if (rate >= 0.0)
        versionLabel.setSampleRate(rate);

    if (pendingDownloadRepaint.exchange(false))
        downloadPage.repaint();
    if (pendingDownloadTextRefresh.exchange(false))
        downloadPage.refreshStatusText();
    if (pendingDownloadClose.exchange(false))
        downloadPage.closePage();
}

void TamselAudioProcessorEditor::applyLiveDisplay(bool animate)
{
    keyboard.setAnimate(animate);
    neckDisplay.setAnimate(animate);
}

void TamselAudioProcessorEditor::demoButtonClicked()
{
    if (! demoButton.getToggleState())
    {
        actions.stopDemo();
        return;
    }
    if (! actions.startDemo())
        demoButton.setToggleState(false, juce::dontSendNotification);
}
