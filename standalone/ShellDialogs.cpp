/*
 * Supplies the shell's dialogs. JuceShellDialogs turns each chooser request into one JUCE
 * FileChooser with the matching browser flags, and message boxes into JUCE's asynchronous alert.
 * create() builds whatever factory setFactory installed, falling back to the JUCE version when
 * none is set. This lets a test swap the dialogs without changing any caller.
 */
#include "standalone/ShellDialogs.h"

namespace
{
class JuceShellDialogs : public ShellDialogs
{
public:
    void chooseFileToSave(const juce::String& title, const juce::File& start, FileCallback done) override
    {
        launch(title, start,
               juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                   | juce::FileBrowserComponent::warnAboutOverwriting,
               std::move(done));
    }

    void chooseFileToLoad(const juce::String& title, const juce::File& start, FileCallback done) override
    {
        launch(title, start, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
               std::move(done));
    }

    void chooseFolder(const juce::String& title, const juce::File& start, FileCallback done) override
    {
        launch(title, start, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
               std::move(done));
    }

    void showMessageBox(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text) override
    {
        juce::AlertWindow::showMessageBoxAsync(icon, title, text);
    }

private:
    void launch(const juce::String& title, const juce::File& start, int flags, FileCallback done)
    {
        // A new request replaces an open chooser, which closes it without calling back.
        chooser = std::make_unique<juce::FileChooser>(title, start, juce::String());
        // getResult() is an empty File when the user cancelled. Moving done into the lambda keeps
        // it alive for exactly as long as the launched chooser holds it.
        chooser->launchAsync(flags, [done = std::move(done)](const juce::FileChooser& fc) { done(fc.getResult()); });
    }

    // The chooser must stay alive until the dialog calls back. It lives until this object goes or
    // until the next request replaces it.
    std::unique_ptr<juce::FileChooser> chooser;
};

std::function<std::unique_ptr<ShellDialogs>()>& factory()
{
    // A function-local static is built on first use, whatever order other files initialise in. An
    // empty function means no factory is installed.
    static std::function<std::unique_ptr<ShellDialogs>()> f;
    return f;
}
} // namespace

std::unique_ptr<ShellDialogs> ShellDialogs::create()
{
    if (factory())
        return factory()();
    return std::make_unique<JuceShellDialogs>();
}

void ShellDialogs::setFactory(std::function<std::unique_ptr<ShellDialogs>()> f)
{
    // Storing an empty function makes create fall back to JUCE's dialogs again.
    factory() = std::move(f);
}
