// Quitting during a load: the loading thread, once asked to exit, reads no further string.

#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "support/InstrumentFixture.h"

#include <gtest/gtest.h>

namespace
{
int loadedSlots()
{
    int n = 0;
    auto& data = getInstrumentData();
    for (int i = 0; i < data.count; ++i)
        for (auto& string : data.records[(size_t) i].frets)
            for (auto& fret : string)
                for (auto& slot : fret.slots)
                    n += slot.samples != nullptr ? 1 : 0;
    return n;
}

/** Loads the sound's data on a thread of its own, asked to exit first when told to. */
class LoadingThread final : public juce::Thread
{
public:
    LoadingThread(ZorvidSound& s, bool exitFirst) : juce::Thread("loader"), sound(s), askedToExit(exitFirst) {}
    void run() override
    {
        if (askedToExit)
            signalThreadShouldExit();
        sound.loadInstrumentIndex();
    }

private:
    ZorvidSound& sound;
    bool askedToExit;
};
} // namespace

TEST(LoadInterruption, AThreadAskedToExitStopsBetweenStrings)
{
    for (const bool exitFirst : { false, true })
    {
        ScopedInstrumentDataReset reset;
        TamselSynthesiser synth;
        ZorvidSound sound(&synth);
        auto folder = InstrumentFixture::tinyInstrumentFolder();
        ASSERT_TRUE(sound.setSampleFolder(folder));

        LoadingThread loader(sound, exitFirst);
        loader.startThread();
        ASSERT_TRUE(loader.waitForThreadToExit(60000));
        ASSERT_TRUE(getInstrumentData().indexLoaded) << "the index is read either way";
        if (exitFirst)
            EXPECT_EQ(loadedSlots(), 0) << "no string is read once the thread is asked to exit";
        else
            EXPECT_GT(loadedSlots(), 0) << "a thread left alone loads the strings";
    }
}
