#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

/** Standard error of the whole process goes to a file for the object's life, to be read at any
    time; restored afterwards. */
class CapturedStandardError
{
public:
    CapturedStandardError() : file(juce::File::createTempFile(".stderr"))
    {
        std::fflush(stderr);
        saved = ::dup(2);
        const int fd = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }

    ~CapturedStandardError()
    {
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        file.deleteFile();
    }

    /** The lines written so far that contain `part`. */
    juce::StringArray linesWith(const juce::String& part) const
    {
        std::fflush(stderr);
        juce::StringArray lines;
        lines.addLines(file.loadFileAsString());
        juce::StringArray found;
        for (const auto& line : lines)
            if (line.contains(part))
                found.add(line);
        return found;
    }

private:
    const juce::File file;
    int saved = -1;

    JUCE_DECLARE_NON_COPYABLE(CapturedStandardError)
};
