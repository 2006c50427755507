#pragma once

#include "standalone/ShellDialogs.h"

#include <deque>
#include <optional>
#include <vector>

/** Answers the shell's choosers at once from a queue (a file, or cancel when empty) and records
    every chooser title and message box; installed as the shell's dialogs while it lives. */
class FakeShellDialogs
{
public:
    struct Box
    {
        juce::String title, text;
    };

    FakeShellDialogs()
    {
        ShellDialogs::setFactory([this] { return std::make_unique<Forwarder>(*this); });
    }
    ~FakeShellDialogs() { ShellDialogs::setFactory(nullptr); }

    /** The next chooser picks this file; with none queued it is cancelled. */
    void answer(const juce::File& file) { answers.push_back(file); }

    std::vector<juce::String> chooserTitles;
    std::vector<juce::File> chooserStarts;
    std::vector<Box> boxes;

private:
    struct Forwarder : ShellDialogs
    {
        explicit Forwarder(FakeShellDialogs& o) : owner(o) {}
        void chooseFileToSave(const juce::String& t, const juce::File& s, FileCallback done) override
        {
            owner.choose(t, s, done);
        }
        void chooseFileToLoad(const juce::String& t, const juce::File& s, FileCallback done) override
        {
            owner.choose(t, s, done);
        }
        void chooseFolder(const juce::String& t, const juce::File& s, FileCallback done) override
        {
            owner.choose(t, s, done);
        }
        void showMessageBox(juce::MessageBoxIconType, const juce::String& title, const juce::String& text) override
        {
            owner.boxes.push_back({ title, text });
        }
        FakeShellDialogs& owner;
    };

    void choose(const juce::String& title, const juce::File& start, const ShellDialogs::FileCallback& done)
    {
        chooserTitles.push_back(title);
        chooserStarts.push_back(start);
        juce::File result;
        if (! answers.empty())
        {
            result = answers.front();
            answers.pop_front();
        }
        done(result);
    }

    std::deque<juce::File> answers;
};
