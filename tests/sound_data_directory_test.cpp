/*
 * Checks which folder getSoundDataDirectory reports for a synthesiser. It gives an empty string
 * for no synthesiser, for no sound, and when the first sound is not a ZorvidSound. It gives the
 * default sample folder for a ZorvidSound that has no folder yet, and the adopted folder with a
 * trailing slash once setSampleFolder succeeds.
 */
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "processor/SoundDataDirectory.h"

#include "tests/support/InstrumentFixture.h"

#include <gtest/gtest.h>

namespace
{
// A sound of another class, so the lookup has to reject a first sound that is not a ZorvidSound.
struct OtherSound : juce::SynthesiserSound
{
    bool appliesToNote(int) override { return true; }
    bool appliesToChannel(int) override { return true; }
};
} // namespace

TEST(SoundDataDirectory, FirstSoundsFolderOrTheDefault)
{
    TamselSynthesiser synth;
    EXPECT_EQ(getSoundDataDirectory(nullptr), juce::String()) << "no synthesiser";
    EXPECT_EQ(getSoundDataDirectory(&synth), juce::String()) << "no sound";

    synth.addSound(new OtherSound());
    EXPECT_EQ(getSoundDataDirectory(&synth), juce::String()) << "the first sound is of another kind";

    // Cleared so that the ZorvidSound becomes the first sound; otherwise the OtherSound would
    // still come first and the result would stay empty.
    synth.clearSounds();
    auto* sound = new ZorvidSound(&synth);
    synth.addSound(sound);
    EXPECT_EQ(getSoundDataDirectory(&synth), ZorvidSound::getDefaultSampleFolder()) << "a sound without a folder yet";

    const auto folder = InstrumentFixture::makeTemporaryFolder("sound-dir");
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(folder));
    auto path = folder.getFullPathName();
    ASSERT_TRUE(sound->setSampleFolder(path));
    // The expected value adds the "/" that getFullPathName leaves off.
    EXPECT_EQ(getSoundDataDirectory(&synth), folder.getFullPathName() + "/") << "the adopted folder";
}
