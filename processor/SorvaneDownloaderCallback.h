#pragma once

#include <cstdint>

/** Progress of one file download. */
class sorvane_downloader_callback
{
public:
    /** Called while a file downloads and once when it has ended (finished true).
        A total length of 0 or below means the size is not known. Returning true asks the
        download to stop; the file is then deleted and the download reports failure. */
    virtual bool downloadProgress(bool finished, bool error, int64_t bytesDownloaded, int64_t totalLength,
                                  const char* filePath, int32_t fileNumber, int32_t fileCount) = 0;

protected:
    ~sorvane_downloader_callback() = default;
};
