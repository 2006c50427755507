/*
 * Keeps consent as empty marker files in the samples folder, so a file's existence alone carries
 * the state. evaluate reads the accepted marker and, while consent is pending, creates the page's
 * two image files. recordAgreement writes the markers once the user chooses, and
 * evaluateFullReport reads the full-report marker after that.
 */
#include "processor/ConsentMarkers.h"

#include "engine/ZorvidSound.h"

#include <cstdio>

namespace
{
bool createEmpty(const juce::String& path)
{
    // A marker that cannot be written is ignored: the page simply shows no image.
    if (FILE* f = openFileCreatingFolder(path.toRawUTF8(), "wb"))
    {
        std::fclose(f);
        return true;
    }
    return false;
}
} // namespace

namespace ConsentMarkers
{
State evaluate(const juce::String& samplesFolder)
{
    State state;
    // Set before the early return, so the full image path is present in every case.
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

bool recordAgreement(const juce::String& samplesFolder, bool fullReport)
{
    if (samplesFolder.isEmpty())
        return false;
    bool written = createEmpty(samplesFolder + kAccepted);
    const auto fullMarker = samplesFolder + kFullReport;
    if (fullReport)
    {
        // createEmpty is called before the && is evaluated, so the marker is still written after
        // an earlier failure, while written stays false.
        if (! fileExists(fullMarker.toRawUTF8()))
            written = createEmpty(fullMarker) && written;
    }
    else if (fileExists(fullMarker.toRawUTF8()))
        written = std::remove(fullMarker.toRawUTF8()) == 0 && written;
    return written;
}

bool evaluateFullReport(const juce::String& samplesFolder, bool promptPending, bool fullTelemetryNow)
{
    // While consent is pending, no marker decides yet, so the caller's current choice stands.
    if (promptPending)
        return fullTelemetryNow;
    return fileExists((samplesFolder + kFullReport).toRawUTF8());
}
} // namespace ConsentMarkers
