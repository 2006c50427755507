#pragma once

#include <juce_core/juce_core.h>

/** Hands addresses and installed documents to the desktop. Addresses from the maker's server
    reach the editor, so only what UrlPolicy::isSafeExternalLink accepts is opened, and a
    document only when it is a configured, existing, absolute path. */
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;

    /** Opens a web address in the desktop's browser; false when refused or not started. */
    bool openAddress(const juce::String& url);
    /** Opens an installed file with the desktop's handler; false when refused or not started. */
    bool openDocument(const juce::String& path);

    /** The launcher of the process (the desktop's own opener) unless a test replaced it. */
    static DesktopLauncher& get();
    /** Replaces the process's launcher (not owned; null restores the desktop's). */
    static void setForTesting(DesktopLauncher* launcher);

protected:
    /** Starts the opener for an already checked text. */
    virtual bool launch(const juce::String& target) = 0;
};

/** Runs an opener program (xdg-open) with the text as its one argument: no shell sees the
    text, and the finished child is reaped. */
class SystemDesktopLauncher : public DesktopLauncher
{
public:
    explicit SystemDesktopLauncher(juce::String openerProgram = "xdg-open");

protected:
    bool launch(const juce::String& target) override;

private:
    const juce::String program;
};
