#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Keeps the user's settings from being lost without a word. JUCE starts empty on a settings
    file it cannot read and later saves its defaults over it, and its own periodic save drops
    the result; these say so on standard error and keep what was there. */
namespace SettingsFileGuard
{
/** When `file` exists but is no settings file that JUCE can read with `options`, moves it
    beside itself to "<name>.unreadable" (".unreadable.1", ".unreadable.2", ... when that is
    taken, so an earlier copy is never overwritten) and says so in one line on standard error,
    naming both. Returns where it went, or File() when it stayed (a readable or missing file,
    or one that could not be moved, which is said too). */
juce::File setAsideIfUnreadable(const juce::File& file, const juce::PropertiesFile::Options& options);

/** One line on standard error: the settings were not stored, naming the file. */
void reportNotStored(const juce::File& file);

/** Reports the failed periodic saves of a settings file: after each change, once the file's
    own save (saveDelayMs after it) is due, whatever is still unsaved is saved, and a failure
    is reported. Lives no longer than the file. */
class SaveWatch : private juce::ChangeListener, private juce::Timer
{
public:
    SaveWatch(juce::PropertiesFile& settings, int saveDelayMs);
    ~SaveWatch() override;

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void timerCallback() override;

    juce::PropertiesFile& settings;
    const int saveDelayMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SaveWatch)
};
} // namespace SettingsFileGuard
