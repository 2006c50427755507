/*
 * Finds the samples folder through the synthesiser's sound at index 0; it returns empty for a null
 * synthesiser, for one with no sounds, or when sound 0 is not a ZorvidSound.
 */
#include "processor/SoundDataDirectory.h"

#include "engine/ZorvidSound.h"

juce::String getSoundDataDirectory(const juce::Synthesiser* synthesiser)
{
    if (synthesiser == nullptr || synthesiser->getNumSounds() == 0)
        return {};
    auto* sound = dynamic_cast<ZorvidSound*>(synthesiser->getSound(0).get());
    if (sound == nullptr)
        return {};
    return sound->getSamplesDirectoryOrDefault();
}
