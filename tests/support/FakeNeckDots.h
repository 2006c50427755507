#pragma once

#include "editor/controls/DotsNotifications.h"

#include <map>

/** A neck display's listener with the notes a test maps: each at its dot's place, sounding or
    not; unmapped notes are absent. */
struct FakeNeckDots : IzorvidJUCEDotsControl_Notifications
{
    struct Dot
    {
        bool sounding;
        int x, y;
    };
    std::map<int, Dot> mapped;

    bool getDotState(int note, bool& sounding) override
    {
        const auto it = mapped.find(note);
        if (it == mapped.end())
            return false;
        sounding = it->second.sounding;
        return true;
    }
    int getNoteDotX(int note) override { return mapped.count(note) ? mapped[note].x : 0; }
    int getNoteDotY(int note) override { return mapped.count(note) ? mapped[note].y : 0; }
};
