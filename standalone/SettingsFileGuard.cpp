/*
 * Protects a PropertiesFile's contents. Before loading, a file that JUCE cannot read is renamed
 * aside, so that saved defaults never overwrite it. While the program runs, SaveWatch follows each
 * change with a timed saveIfNeeded and reports a failed write. Every message goes to standard
 * error through say, which flushes so the line appears even if the process ends soon after.
 */
#include "standalone/SettingsFileGuard.h"

#include <cstdio>

namespace SettingsFileGuard
{
namespace
{
void say(const juce::String& line)
{
    std::fprintf(stderr, "%s\n", line.toRawUTF8());
    std::fflush(stderr);
}

juce::String quoted(const juce::File& file)
{
    return file.getFullPathName().quoted();
}

juce::File firstFreeCopyName(const juce::File& file)
{
    const auto base = file.getFullPathName() + ".unreadable";
    juce::File copy(base);
    // Both checks matter: a dangling symbolic link does not exist, yet it still holds the name.
    // Tries .unreadable first, then .unreadable.1, .unreadable.2 and so on until a name is free.
    for (int n = 1; copy.exists() || copy.isSymbolicLink(); ++n)
        copy = juce::File(base + "." + juce::String(n));
    return copy;
}
} // namespace

juce::File setAsideIfUnreadable(const juce::File& file, const juce::PropertiesFile::Options& options)
{
    if (! file.existsAsFile())
        return {};

    // A copy of the options with doNotSave set, so that opening the file just to test it cannot
    // write anything back.
    auto readOnly = options;
    readOnly.doNotSave = true;
    if (juce::PropertiesFile(file, readOnly).isValidFile())
        return {};

    const auto copy = firstFreeCopyName(file);
    if (! file.moveFileTo(copy))
    {
        say("The settings file " + quoted(file) + " could not be read, nor moved to " + quoted(copy)
            + "; the settings start from their defaults and may replace it.");
        return {};
    }
    say("The settings file " + quoted(file) + " could not be read; it was moved to " + quoted(copy)
        + " and the settings start from their defaults.");
    return copy;
}

void reportNotStored(const juce::File& file)
{
    say("The settings were not stored: " + quoted(file) + " could not be written.");
}

// The file's own save runs first; this one then finds nothing left to do, unless that failed.
constexpr int kAfterOwnSaveMs = 100;

SaveWatch::SaveWatch(juce::PropertiesFile& s, int delayMs) : settings(s), saveDelayMs(delayMs)
{
    settings.addChangeListener(this);
}

SaveWatch::~SaveWatch()
{
    settings.removeChangeListener(this);
}

void SaveWatch::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // A negative delay schedules nothing. Otherwise each change restarts the timer, so a burst of
    // changes ends in one check kAfterOwnSaveMs after the file's own save is due. For example, a
    // 500 ms delay gives a check 600 ms after the last change.
    if (saveDelayMs >= 0)
        startTimer(saveDelayMs + kAfterOwnSaveMs);
}

void SaveWatch::timerCallback()
{
    // Stopped first so that the check runs only once per burst of changes.
    stopTimer();
    // saveIfNeeded also returns true when nothing is left unsaved, so after the file's own
    // successful save this stays silent.
    if (! settings.saveIfNeeded())
        reportNotStored(settings.getFile());
}
} // namespace SettingsFileGuard
