#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

/** A tiny file system (64 KB tmpfs) mounted on a folder for the object's life, to be filled up
    once the files a test needs are on it: a disk that is really full, with the system's own
    error on every write. Mounting needs root, which the tests have in CI; elsewhere the test
    is skipped (TAMSEL_SKIP_WITHOUT_FULL_FILE_SYSTEM). Unmounted before the folder goes. */
class FullFileSystem
{
public:
    explicit FullFileSystem(const juce::File& mountPoint) : folder(mountPoint)
    {
        folder.createDirectory();
        if (::mount("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0)
            mounted = true;
        else
            error = std::strerror(errno);
    }

    ~FullFileSystem()
    {
        if (mounted)
            ::umount2(folder.getFullPathName().toRawUTF8(), MNT_DETACH);
    }

    /** Writes a filler file until the file system has no room left; true when a write of one
        byte to a new file then fails. */
    bool fill()
    {
        const auto filler = folder.getChildFile(".filler");
        const int fd = ::open(filler.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        char block[4096] = {};
        while (::write(fd, block, sizeof(block)) > 0)
        {
        }
        while (::write(fd, block, 1) > 0)
        {
        }
        ::close(fd);
        const auto probe = folder.getChildFile(".probe");
        const int probeFd = ::open(probe.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool full = probeFd >= 0 && ::write(probeFd, block, 1) < 0 && errno == ENOSPC;
        if (probeFd >= 0)
            ::close(probeFd);
        probe.deleteFile();
        return full;
    }

    const juce::File folder;
    bool mounted = false;
    juce::String error;

    JUCE_DECLARE_NON_COPYABLE(FullFileSystem)
};

/** Skips the rest of a test when its full file system could not be mounted, saying why. */
#define TAMSEL_SKIP_WITHOUT_FULL_FILE_SYSTEM(fs)                                                                       \
    if (! (fs).mounted)                                                                                                \
    GTEST_SKIP() << "cannot mount a tmpfs on " << (fs).folder.getFullPathName() << " (" << (fs).error                  \
                 << "); run the tests as root"
