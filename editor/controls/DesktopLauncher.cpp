/*
 * Hands web addresses and local document paths to the desktop's opener program. openAddress and
 * openDocument each check their input first and pass only accepted text to the virtual launch, so
 * a subclass never sees refused input. get returns the launcher installed by setForTesting while
 * one is set, and otherwise one process-wide SystemDesktopLauncher. That launcher starts the
 * opener directly without a shell and leaves a detached thread to collect the child's exit.
 */
#include "editor/controls/DesktopLauncher.h"

#include "processor/UrlPolicy.h"

#include <atomic>
#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace
{
// Null means no replacement is installed, so get falls back to the desktop launcher.
std::atomic<DesktopLauncher*> replacement { nullptr };
} // namespace

bool DesktopLauncher::openAddress(const juce::String& url)
{
    if (! UrlPolicy::isSafeExternalLink(url))
        return false;
    return launch(url);
}

bool DesktopLauncher::openDocument(const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath(path) || ! juce::File(path).exists())
        return false;
    return launch(path);
}

DesktopLauncher& DesktopLauncher::get()
{
    // Built on the first call to get and kept for the life of the process, even while a
    // replacement is installed.
    static SystemDesktopLauncher desktop;
    if (auto* r = replacement.load())
        return *r;
    return desktop;
}

void DesktopLauncher::setForTesting(DesktopLauncher* launcher)
{
    replacement.store(launcher);
}

SystemDesktopLauncher::SystemDesktopLauncher(juce::String openerProgram) : program(std::move(openerProgram))
{
}

bool SystemDesktopLauncher::launch(const juce::String& target)
{
    std::string programText = program.toStdString();
    std::string argument = target.toStdString();
    // posix_spawnp takes non-const char pointers; both std::string locals must stay alive until
    // the spawn call returns.
    char* argv[] = { programText.data(), argument.data(), nullptr };

    pid_t pid = 0;
    // A nonzero result is an error number and means no child exists, so no waiting thread is
    // started.
    if (posix_spawnp(&pid, programText.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;

    // The opener may live as long as the program it starts; wait for it on the side so it
    // never lingers as a zombie and the message thread never blocks.
    std::thread(
        [pid]
        {
            int status = 0;
            // A wait interrupted by a signal is retried; any other failure ends the thread without
            // a result.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
    return true;
}
