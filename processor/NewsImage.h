#pragma once

#include "processor/HttpClient.h"
#include "processor/VersionCheck.h"

#include <juce_core/juce_core.h>

/** The image of the news notice, announced by the versions reply and kept in the samples folder. */
namespace NewsImage
{
constexpr int64_t kMaxBytes = 2 * 1024 * 1024;
constexpr int kMaxWidth = 4096;
constexpr int kMaxHeight = 4096;

/** The file name the image is stored under: the text after the last "/" of the address, accepted
    only as a plain name of letters, digits, "-" and "_" ending in ".png" that is none of the
    program's own file names; empty otherwise. */
juce::String fileNameFromUrl(const char* imageUrl);

/** True when the file may be decoded: at most kMaxBytes, a PNG signature and a header that
    declares at most kMaxWidth x kMaxHeight pixels. Call before decoding. */
bool isSafeToDecode(const juce::File& image);

struct Result
{
    juce::String newsImagePath;    // set when the step ran
    bool newsImagePending = false; // a fresh image was downloaded and awaits its notice
};

/** The constructor's news-image step: only without an update and without a pending consent
    question, and only when the image address and the news address are both longer than 10
    characters. A missing image is downloaded now, with a downloader of its own (no shared
    status or cancel flag is touched); a failed or unfit download leaves no file and no notice. */
Result fetch(const SoftwareVersionNotices& notices, const juce::String& samplesFolder, bool telemetryPromptPending,
             const HttpOptions& options = {});
} // namespace NewsImage
