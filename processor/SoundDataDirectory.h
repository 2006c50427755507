#pragma once

#include <juce_core/juce_core.h>

namespace juce
{
class Synthesiser;
}

/** The samples folder of the synthesiser's first sound (the default folder while the sound has
    none yet); empty when the synthesiser has no sound or its first sound is of another kind. */
juce::String getSoundDataDirectory(const juce::Synthesiser* synthesiser);
