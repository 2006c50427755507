#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class MidiLearnControl;

/** Where the sound's requests go: the server address and the two tokens they carry.
    The tokens are secrets: never log, show or put them in an error text. */
struct SoundRequestServer
{
    juce::String address;
    juce::String productToken;
    juce::String linkToken;
};

/** What the engine and the editor need of the processor, without knowing its class. */
class TamselProcessorCallbacks
{
public:
    static constexpr int kReplyBytes = 10000;

    /** The server the sound's product and download-link requests go to; none by default. */
    virtual SoundRequestServer getSoundRequestServer() { return {}; }

    /** The parameter's integer value; 0 when no parameter has the ID. */
    virtual int32_t getParameterValue(const juce::String& parameterId) = 0;
    /** Sets a parameter from a value counted from its range minimum; an unknown ID does nothing. */
    virtual void setParameterValue(const juce::String& parameterId, int32_t value) = 0;
    /** The controller row armed for MIDI learn in the open editor, or none. */
    virtual MidiLearnControl* getMidiLearnControl() = 0;
    /** GETs the URL into a kReplyBytes buffer (at most kReplyBytes - 1 bytes and a zero); false when empty or failed.
     */
    virtual bool httpGet(const char* url, char* reply) = 0;
    /** Downloads the URL to the file, reporting progress; true when complete. */
    virtual bool downloadUrlToFile(const char* url, const char* fileName, int32_t fileNumber, int32_t fileCount) = 0;
    virtual void setStatus(int32_t status) = 0;
    virtual void setStatusText(const char* text) = 0;
    virtual int32_t getStatus() = 0;
    virtual const char* getStatusText() = 0;
    virtual bool getCancelFlag() = 0;
    virtual void setCancelFlag(bool cancel) = 0;

protected:
    ~TamselProcessorCallbacks() = default;
};

/** The editor's controller row armed for MIDI learn. */
class MidiLearnControl
{
public:
    /** Stores the controller number in the row's assignment; only on an armed row unless forced. */
    virtual void applyLearnedController(int controllerNumber, bool force = false) = 0;

protected:
    ~MidiLearnControl() = default;
};
