#pragma once

// An open editor on a test processor, and a recorder of the parameter notifications and
// gestures it sends.

#include "editor/TamselAudioProcessorEditor.h"
#include "ProcessWideState.h"
#include "ProcessorFixture.h"

#include <map>
#include <memory>

namespace editor_test
{
using processor_test::ProcessorFixture;

/** Counts value notifications and gesture begins and ends per parameter ID. */
struct ParameterRecorder final : juce::AudioProcessorParameter::Listener
{
    explicit ParameterRecorder(juce::AudioProcessor& p) : processor(p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener(this);
    }
    ~ParameterRecorder() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener(this);
    }

    void parameterValueChanged(int index, float) override { ++changes[idOf(index)]; }
    void parameterGestureChanged(int index, bool starting) override { ++(starting ? begins : ends)[idOf(index)]; }

    int totalChanges() const
    {
        int n = 0;
        for (const auto& [id, count] : changes)
            n += count;
        return n;
    }
    void clear() { changes.clear(), begins.clear(), ends.clear(); }

    juce::String idOf(int index) const
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*>(processor.getParameters()[index]);
        return withId != nullptr ? withId->paramID : juce::String();
    }

    juce::AudioProcessor& processor;
    std::map<juce::String, int> changes, begins, ends;
};

/** A processor (empty samples folder or the tiny instrument) and its editor, opened the way
    the application opens it. */
struct EditorFixture
{
    explicit EditorFixture(ProcessorFixture::Data data = ProcessorFixture::Data::tinyInstrument, bool consent = true)
        : f(data, consent)
    {
    }
    ~EditorFixture() { close(); }

    TamselAudioProcessorEditor& open()
    {
        editor.reset(dynamic_cast<TamselAudioProcessorEditor*>(f.p().createEditorIfNeeded()));
        return *editor;
    }
    void close() { editor.reset(); }

    TamselAudioProcessorEditor& e() { return *editor; }
    TamselAudioProcessor& p() { return f.p(); }
    int get(Param::Index index) { return f.get(index); }

    processor_test::ScopedDownloadStatus keepStatus;
    ProcessorFixture f;
    std::unique_ptr<TamselAudioProcessorEditor> editor;
};
} // namespace editor_test
