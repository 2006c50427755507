#include "processor/TamselAudioProcessor.h"

namespace
{
struct DefaultAssignment
{
    int controller;
    Param::Index target;
};

// Order matters: entry 0 collects every target assigned to "none" and keeps the last.
constexpr DefaultAssignment defaultAssignments[] = {
    { 0, Param::polyphony },    { 16, Param::volume },     { 14, Param::release },    { 15, Param::detune },
    { 25, Param::gain },        { 19, Param::bendSize },   { 0, Param::bendLast },    { 17, Param::modSizeMin },
    { 18, Param::modSizeMax },  { 26, Param::fineTune },   { 0, Param::bendType },    { 0, Param::picking },
    { 0, Param::muteNotes },    { 0, Param::attack },      { 22, Param::style },      { 27, Param::di_mix },
    { 28, Param::mic_mix },     { 29, Param::mic2_mix },   { 20, Param::flangerWet }, { 0, Param::flangerLeft },
    { 0, Param::flangerRight }, { 0, Param::flangerTime }, { 0, Param::flangerType }, { 21, Param::delayWet },
    { 0, Param::delayTime },    { 0, Param::delayType },   { 23, Param::strumming },  { 0, Param::compWet },
    { 0, Param::compThresh },   { 24, Param::damping },
};

int snapPolyphony(int v) noexcept
{
    if (v <= 4)
        return v;
    if (v <= 6)
        return 6;
    if (v <= 10)
        return 10;
    if (v <= 20)
        return 20;
    if (v <= 30)
        return 30;
    return 64;
}
} // namespace

void TamselAudioProcessor::assignDefaultMidiCcs()
{
    for (const auto& a : defaultAssignments)
        assignMidiCc(a.controller, parameterIds[(size_t) a.target], parameterIds[(size_t) assignmentOf(a.target)]);
}

Param::Index TamselAudioProcessor::assignmentOf(Param::Index target) const noexcept
{
    for (int i = Param::cc_polyphony; i < Param::count; ++i)
        if (parameterIds[(size_t) i].substring(3) == parameterIds[(size_t) target])
            return (Param::Index) i;
    return Param::count;
}

void TamselAudioProcessor::assignMidiCc(int controller, const juce::String& targetId, const juce::String& assignmentId)
{
    if (controller < 0 || controller >= kControllers)
        return;

    // The render lock first, then JUCE's synthesiser lock: the order every block takes them in.
    const juce::ScopedLock renderScope(synthesiser.renderLock);
    {
        const juce::ScopedLock mapScope(synthesiser.getLock());
        mapController(controller, targetId);
    }
    setParameterValue(assignmentId, controller);
}

void TamselAudioProcessor::audioProcessorParameterChanged(juce::AudioProcessor*, int parameterIndex, float)
{
    if (parameterIndex < 0 || parameterIndex >= getParameters().size() || parameterIndex >= Param::count)
        return;

    switch (parameterIndex)
    {
        case Param::sustainType:
            synthesiser.sustainHold = false;
            synthesiser.notesMuted = synthesiser.parameters.get(Param::muteNotes) != 0;
            // Stopping the voices needs the synthesiser's locks, which this listener (under
            // the parameter's own lock) only tries, like the controller assignments below.
            pendingVoiceReset = true;
            takeUpListenerChanges(false);
            return;

        case Param::muteNotes:
        {
            const bool muted = synthesiser.parameters.get(Param::muteNotes) != 0;
            synthesiser.notesMuted = muted;
            midiPlayer.savedNotesMuted = muted;
            return;
        }

        case Param::polyphony:
        {
            // Assigned directly: setParameterValue would take the render lock here, under
            // the parameter's own lock. The snapped value maps to itself, so the nested
            // listener call sets nothing further.
            auto& parameter = synthesiser.parameters[Param::polyphony];
            const int v = parameter.get();
            if (v > 0)
                parameter = snapPolyphony(v);
            return;
        }

        default:
            break;
    }

    if (parameterIndex >= Param::cc_polyphony)
    {
        pendingAssignments.fetch_or(1u << (parameterIndex - Param::cc_polyphony));
        takeUpListenerChanges(false);
    }
}

void TamselAudioProcessor::takeUpListenerChanges(bool wait)
{
    if (pendingAssignments.load() == 0 && ! pendingVoiceReset.load())
        return;

    // The listener runs under a parameter's lock that a block may be waiting for while it
    // holds the render and synthesiser locks: there these are only tried, and the next
    // block or timer tick takes the assignment up.
    const auto& render = synthesiser.renderLock;
    const auto& map = synthesiser.getLock();
    if (wait)
    {
        render.enter();
        map.enter();
    }
    else if (! render.tryEnter())
    {
        return;
    }
    else if (! map.tryEnter())
    {
        render.exit();
        return;
    }

    const auto pending = pendingAssignments.exchange(0);
    for (int i = Param::cc_polyphony; i < Param::count; ++i)
    {
        if ((pending & (1u << (i - Param::cc_polyphony))) == 0)
            continue;
        const int n = synthesiser.parameters.get((Param::Index) i);
        const auto& targetId = assignmentTargets[(size_t) i];
        if (n >= 0 && n <= kLastAssignableController && synthesiser.getControllerParameterId(n) != targetId)
            mapController(n, targetId);
    }

    if (pendingVoiceReset.exchange(false))
        synthesiser.resetVoices();

    map.exit();
    render.exit();
}

void TamselAudioProcessor::mapController(int controller, const juce::String& targetId)
{
    for (int n = 0; n < kControllers; ++n)
        if (synthesiser.getControllerParameterId(n) == targetId)
            synthesiser.setControllerParameterId(n, juce::String());
    synthesiser.setControllerParameterId(controller, targetId);
}

void TamselAudioProcessor::audioProcessorChanged(juce::AudioProcessor*,
                                                 const juce::AudioProcessorListener::ChangeDetails&)
{
}
