#include "processor/TamselAudioProcessor.h"

#include "engine/Utf8Text.h"
#include "processor/DataFileCheck.h"
#include "processor/DownloadStatus.h"
#include "processor/HttpClient.h"
#include "processor/ServerSettings.h"
#include "processor/SoundDataDirectory.h"

#include <cstdio>

juce::AudioParameterInt* TamselAudioProcessor::findIntParameter(const juce::String& parameterId) const noexcept
{
    for (auto* p : getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*>(p))
            if (withId->paramID == parameterId)
                return dynamic_cast<juce::AudioParameterInt*>(p);
    return nullptr;
}

int32_t TamselAudioProcessor::getParameterValue(const juce::String& parameterId)
{
    if (auto* p = findIntParameter(parameterId))
        return p->get();
    return 0;
}

void TamselAudioProcessor::setParameterValue(const juce::String& parameterId, int32_t value)
{
    auto* p = findIntParameter(parameterId);
    if (p == nullptr)
        return;

    // JUCE calls the listeners under the parameter's own lock, and the listeners may
    // update the effect state under the render lock: take the render lock first, as a
    // block does, so no two threads take these locks in opposite orders.
    const juce::ScopedLock renderScope(synthesiser.renderLock);

    const int start = p->getRange().getStart();
    if (start < 0)
        value += start;
    *p = value;

    updateDspParameters();
}

MidiLearnControl* TamselAudioProcessor::getMidiLearnControl()
{
    const juce::ScopedLock editorScope(editorLock);
    return editorAccess != nullptr ? editorAccess->getArmedMidiLearnControl() : nullptr;
}

void TamselAudioProcessor::attachEditor(TamselEditorAccess* editor)
{
    const juce::ScopedLock editorScope(editorLock);
    editorAccess = editor;
}

void TamselAudioProcessor::detachEditor(TamselEditorAccess* editor)
{
    // A controller message being learnt uses the armed row after getMidiLearnControl has let
    // go of the editor lock, but under the synthesiser's locks: taking them first (in their
    // order) waits for it, so the editor may be deleted as soon as this returns.
    const juce::ScopedLock renderScope(synthesiser.renderLock);
    const juce::ScopedLock synthScope(synthesiser.getLock());
    const juce::ScopedLock editorScope(editorLock);
    if (editorAccess == editor)
        editorAccess = nullptr;
}

// ---------------------------------------------------------------------------------
// Network and download status.

HttpOptions TamselAudioProcessor::httpOptions()
{
    HttpOptions options;
    // A transfer on the download thread ends as soon as the thread is asked to exit, or the
    // status leaves "downloading" (a cancel, even one followed at once by a new request).
    options.shouldAbort = [this] { return threadShouldExit() || getStatus() != DownloadStatus::downloading; };
    return options;
}

SoundRequestServer TamselAudioProcessor::getSoundRequestServer()
{
    const auto settings = getServerSettings();
    return { settings.address, settings.productToken, settings.linkToken };
}

bool TamselAudioProcessor::httpGet(const char* url, char* reply)
{
    return ::httpGet(url, reply, httpOptions());
}

bool TamselAudioProcessor::downloadUrlToFile(const char* url, const char* fileName, int32_t fileNumber,
                                             int32_t fileCount)
{
    // The folder the download sequence checks its files in; empty without a sound of ours.
    const auto folder = getSoundDataDirectory(&synthesiser);
    if (folder.isEmpty() || url == nullptr || fileName == nullptr)
        return false;

    char target[2048];
    std::snprintf(target, sizeof(target), "%s%s", folder.toRawUTF8(), fileName);
    auto options = httpOptions();
    options.maxBytes = DataFileCheck::downloadLimitBytes(folder, utf8Text(fileName));
    return ::downloadUrlToFile(url, juce::File(utf8Text(target, sizeof(target))), fileNumber, fileCount, *this,
                               options);
}

bool TamselAudioProcessor::downloadProgress(bool, bool, int64_t bytesDownloaded, int64_t totalLength,
                                            const char* filePath, int32_t fileNumber, int32_t fileCount)
{
    return DownloadStatus::shared().reportProgress(bytesDownloaded, totalLength, filePath, fileNumber, fileCount);
}

void TamselAudioProcessor::setStatus(int32_t status)
{
    DownloadStatus::shared().setStatus(status);
}

void TamselAudioProcessor::setStatusText(const char* text)
{
    DownloadStatus::shared().setStatusText(text);
}

int32_t TamselAudioProcessor::getStatus()
{
    return DownloadStatus::shared().getStatus();
}

const char* TamselAudioProcessor::getStatusText()
{
    return DownloadStatus::shared().getStatusText();
}

bool TamselAudioProcessor::getCancelFlag()
{
    return DownloadStatus::shared().getCancelFlag();
}

void TamselAudioProcessor::setCancelFlag(bool cancel)
{
    DownloadStatus::shared().setCancelFlag(cancel);
}
