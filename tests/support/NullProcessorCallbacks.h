#pragma once

#include "engine/TamselProcessorCallbacks.h"

/** The processor's callbacks answering nothing: no parameters, no learn row, every request and
    download failing, status 0 with an empty text and no cancel. Test doubles derive from it and
    override only what their test watches. */
class NullProcessorCallbacks : public TamselProcessorCallbacks
{
public:
    virtual ~NullProcessorCallbacks() = default;

    int32_t getParameterValue(const juce::String&) override { return 0; }
    void setParameterValue(const juce::String&, int32_t) override {}
    MidiLearnControl* getMidiLearnControl() override { return nullptr; }
    bool httpGet(const char*, char*) override { return false; }
    bool downloadUrlToFile(const char*, const char*, int32_t, int32_t) override { return false; }
    void setStatus(int32_t) override {}
    void setStatusText(const char*) override {}
    int32_t getStatus() override { return 0; }
    const char* getStatusText() override { return ""; }
    bool getCancelFlag() override { return false; }
    void setCancelFlag(bool) override {}
};
