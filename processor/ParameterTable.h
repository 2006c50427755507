#pragma once

#include "engine/Parameters.h"

#include <array>
#include <memory>

/** ID, display name, class, range and default of one parameter. */
struct ParameterSpec
{
    const char* id;
    const char* name;
    bool hiddenFromAutomation; // created as AudioParameterIntAuto
    int minimum;
    int maximum;
    int defaultValue;
};

/** The table of all 78, indexed by Param::Index. */
extern const std::array<ParameterSpec, Param::count> parameterSpecs;

/** The index of a parameter ID, or -1. */
int findParameterIndex(const juce::String& parameterId) noexcept;

/** An integer parameter that a host is never offered for automation. */
class AudioParameterIntAuto : public juce::AudioParameterInt
{
public:
    AudioParameterIntAuto(const juce::String& parameterId, const juce::String& name, int minimum, int maximum,
                          int defaultValue);

    bool isAutomatable() const override { return automatable; }

    bool automatable = false;
};

/** Creates the parameter of a table row with its class. */
std::unique_ptr<juce::AudioParameterInt> createParameter(const ParameterSpec& spec);

/** A standalone set of all 78 parameters at their defaults, for tools and tests without a processor. */
class OwnedParameterSet
{
public:
    OwnedParameterSet();

    ParameterRefs refs;
    /** Sets a parameter's integer value. */
    void setValue(Param::Index index, int value);

private:
    std::array<std::unique_ptr<juce::AudioParameterInt>, Param::count> parameters;
};
