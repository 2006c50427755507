#include "engine/Parameters.h"

#include <gtest/gtest.h>

TEST(Parameters, TableMatchesCreatedParameters)
{
    OwnedParameterSet set;
    struct Case { Param::Index index; const char* id; int min, max, def; bool automatable; };
    const Case cases[] = {
        { Param::polyphony, "polyphony", 1, 64, 30, true },           // first in creation order
        { Param::highPerformaceMode, "highPerformaceMode", 0, 1, 0, false }, // hidden from hosts
        { Param::velocity9, "velocity9", 0, 100, 100, false },
        { Param::fineTune, "fineTune", -50, 50, 0, true },            // negative minimum
        { Param::compThresh, "compThresh", -60, 12, 0, true },
        { Param::cc_damping, "cc_damping", 0, 200, 24, false },       // last in creation order
    };
    for (const auto& c : cases)
    {
        auto& p = set.refs[c.index];
        EXPECT_EQ(p.paramID, c.id);
        EXPECT_EQ(p.getRange().getStart(), c.min) << c.id;
        EXPECT_EQ(p.getRange().getEnd(), c.max) << c.id;
        EXPECT_EQ(p.get(), c.def) << c.id;
        EXPECT_EQ(p.isAutomatable(), c.automatable) << c.id;
        EXPECT_EQ(findParameterIndex(c.id), (int) c.index);
    }
    EXPECT_EQ(findParameterIndex("nope"), -1);
}

TEST(Parameters, SetValueClampsToRange)
{
    OwnedParameterSet set;
    set.setValue(Param::polyphony, 500);
    EXPECT_EQ(set.refs.get(Param::polyphony), 64);
    set.setValue(Param::fineTune, -80);
    EXPECT_EQ(set.refs.get(Param::fineTune), -50);
}
