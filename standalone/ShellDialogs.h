#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The shell's contact with the user outside its own windows: file and folder choosers and
    message boxes. All of them are asynchronous; each callback runs on the message thread,
    once, with an empty File when the user cancelled. A chooser stays alive in this object
    until its callback has run, so whoever owns it owns the open chooser. */
class ShellDialogs
{
public:
    using FileCallback = std::function<void(const juce::File&)>;

    virtual ~ShellDialogs() = default;

    /** A save dialog for one file that warns before overwriting. */
    virtual void chooseFileToSave(const juce::String& title, const juce::File& start, FileCallback done) = 0;
    /** An open dialog for one existing file. */
    virtual void chooseFileToLoad(const juce::String& title, const juce::File& start, FileCallback done) = 0;
    /** A dialog that picks one folder. */
    virtual void chooseFolder(const juce::String& title, const juce::File& start, FileCallback done) = 0;
    /** A modal box with one button. */
    virtual void showMessageBox(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text) = 0;

    /** A new set of dialogs: JUCE's own, or what a test installed with setFactory. */
    static std::unique_ptr<ShellDialogs> create();
    /** Replaces what create() makes (null restores JUCE's dialogs). */
    static void setFactory(std::function<std::unique_ptr<ShellDialogs>()> factory);
};
