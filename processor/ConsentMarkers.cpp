#include "processor/ConsentMarkers.h"

#include "engine/ZorvidSound.h"

namespace
{
void createEmpty(const juce::String& path)
{
    // A marker that cannot be written is ignored: the page simply shows no image.
    if (FILE* f = openFileCreatingFolder(path.toRawUTF8(), "wb"))
        std::fclose(f);
}
} // namespace

namespace ConsentMarkers
{
State evaluate(const juce::String& samplesFolder)
{
    State state;
    state.consentImageFullPath = samplesFolder + kFullImage;
    if (fileExists((samplesFolder + kAccepted).toRawUTF8()))
    {
        state.telemetryAccepted = true;
        return state;
    }
    state.telemetryPromptPending = true;
    createEmpty(state.consentImageFullPath);
    state.consentImageBasicPath = samplesFolder + kBasicImage;
    createEmpty(state.consentImageBasicPath);
    return state;
}

bool evaluateFullReport(const juce::String& samplesFolder, bool promptPending, bool fullTelemetryNow)
{
    if (promptPending)
        return fullTelemetryNow;
    return fileExists((samplesFolder + kFullReport).toRawUTF8());
}
} // namespace ConsentMarkers
