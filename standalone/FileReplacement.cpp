#include "standalone/FileReplacement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>

namespace FileReplacement
{
namespace
{
/** A path as the system walks it: a folder part and the name in it. */
struct Place
{
    std::string folder; // the real path of the folder, every link in it resolved
    std::string name;

    std::string path() const { return folder == "/" ? "/" + name : folder + "/" + name; }
};

/** `path`'s folder, resolved on the disk as the system does, and its last name. Nothing when the
    folder can't be resolved or the name is no file's name. */
std::optional<Place> placeOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const auto name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    const auto folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
    char real[PATH_MAX];
    if (::realpath(folder.c_str(), real) == nullptr)
        return std::nullopt;
    return Place { real, name };
}

/** The file that writing to `path` changes: the end of its chain of symbolic links, or `path`
    itself. Each link's text is taken as the system takes it: a relative one from the folder the
    link really is in, `..` stepping up from there, not from the text. Nothing when the chain
    does not end (a loop) or leads nowhere a file can be. */
std::optional<Place> fileWrittenThrough(std::string path)
{
    for (int links = 0;; ++links)
    {
        auto place = placeOf(path);
        if (! place)
            return std::nullopt;
        struct stat st {};
        if (::lstat(place->path().c_str(), &st) != 0 || ! S_ISLNK(st.st_mode))
            return place;
        if (links == 40) // as many as the system follows
            return std::nullopt;
        std::string text(PATH_MAX, '\0');
        const auto length = ::readlink(place->path().c_str(), text.data(), text.size());
        if (length <= 0 || (size_t) length >= text.size())
            return std::nullopt;
        text.resize((size_t) length);
        path = text.front() == '/' ? text : place->folder + "/" + text;
    }
}

/** A new file of a name no other file has, beside `target`, open for writing. Its name starts
    with a dot, so it stays out of listings while it is written. */
struct TemporaryFile
{
    explicit TemporaryFile(const Place& target, mode_t mode)
    {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
        {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, ".%08x", (unsigned) random());
            path = Place { target.folder, "." + target.name + suffix }.path();
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            created = fd >= 0;
            if (fd < 0 && errno != EEXIST)
                break;
        }
    }

    /** Closes the file, and removes it unless it replaced the target. */
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (created && ! renamed)
            ::unlink(path.c_str());
    }

    bool writeAll(const void* data, size_t size)
    {
        auto* bytes = static_cast<const char*>(data);
        while (size > 0)
        {
            const auto written = ::write(fd, bytes, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes += written;
            size -= (size_t) written;
        }
        return true;
    }

    /** Closes the file, reporting what only the close tells (as a network file system does). */
    bool close()
    {
        const int closing = std::exchange(fd, -1);
        return ::close(closing) == 0;
    }

    bool replace(const Place& target)
    {
        renamed = ::rename(path.c_str(), target.path().c_str()) == 0;
        return renamed;
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    std::string path;
    int fd = -1;
    bool created = false;
    bool renamed = false;
};
} // namespace

bool replaceContents(const juce::File& requested, const void* data, size_t size)
{
    // Through a link the file it points at gets the bytes, and the link stays a link.
    const auto target = fileWrittenThrough(requested.getFullPathName().toStdString());
    if (! target)
        return false;
    // Only a file is replaced: a folder, a pipe or a device at the end of the chain stays.
    struct stat existing {};
    const bool replacing = ::lstat(target->path().c_str(), &existing) == 0;
    if (replacing ? ! S_ISREG(existing.st_mode) : errno != ENOENT)
        return false;

    // An existing file keeps its permissions: the new bytes go to a file only its owner can
    // read, which gets them at the end. A new file is made as any other, 0666 less the umask.
    // Everything happens on the descriptor that made the file, so nothing can be swapped in
    // under its name on the way.
    TemporaryFile temporary(*target, replacing ? 0600 : 0666);
    if (temporary.fd < 0 || (size > 0 && ! temporary.writeAll(data, size)))
        return false;
    // A short write, as on a disk that fills up during it, must not pass: the size on disk tells.
    struct stat written {};
    if (::fstat(temporary.fd, &written) != 0 || written.st_size != (off_t) size)
        return false;
    if (replacing && ::fchmod(temporary.fd, existing.st_mode & 07777) != 0)
        return false;
    // On disk before the rename, so that a power cut leaves the old bytes or the new, never an
    // empty file.
    if (::fsync(temporary.fd) != 0 || ! temporary.close())
        return false;
    return temporary.replace(*target);
}
} // namespace FileReplacement
