// A mono block through the effect chain sounds like the left channel of a stereo block:
// flanged once by the left line and delayed without the right result written over it.

#include "dsp/EffectChain.h"
#include "dsp/EffectParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(EffectChainMono, MonoBlockIsTheLeftChannelOfAStereoBlock)
{
    struct Case
    {
        int flangerWet, delayWet;
        const char* why;
    } cases[] = {
        { 30, 0, "the flanger runs the left line once, not both lines over the same samples" },
        { 0, 40, "the delay's right result does not replace its left one" },
        { 30, 40, "both together" },
    };
    for (const auto& c : cases)
    {
        EffectChain<double> mono, stereo;
        EffectParameterValues values;
        values.flangerWet = c.flangerWet;
        values.flangerLeft = 40;
        values.flangerRight = 60; // the two sides differ, so a mix-up shows
        values.flangerTime = 13;
        values.delayWet = c.delayWet;
        values.delayTime = 10;
        values.delayType = 2;
        for (auto* chain : { &mono, &stereo })
        {
            chain->applyPlaybackStartSettings();
            applyEffectParameters(values, *chain);
        }

        const int n = mono.getBlockSize();
        std::vector<double> monoBuffer(16 * (size_t) n), left, right;
        for (size_t i = 0; i < monoBuffer.size(); ++i)
            monoBuffer[i] = std::sin(0.01 * (double) i) * (i % 97 == 0 ? 1.0 : 0.3);
        left = right = monoBuffer;
        for (size_t start = 0; start < monoBuffer.size(); start += (size_t) n)
        {
            mono.process(monoBuffer.data() + start, nullptr);
            stereo.process(left.data() + start, right.data() + start);
        }
        double largestDifference = 0.0;
        for (size_t i = 0; i < monoBuffer.size(); ++i)
            largestDifference = std::max(largestDifference, std::abs(monoBuffer[i] - left[i]));
        EXPECT_EQ(largestDifference, 0.0) << c.why;
        EXPECT_NE(left, right) << c.why << ": the two sides differ in stereo, so the case can fail";
    }
}
