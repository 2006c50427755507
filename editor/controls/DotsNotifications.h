#pragma once

/** What the neck display asks of the editor. Called on the message thread only. */
class IzorvidJUCEDotsControl_Notifications
{
public:
    /** True when the note is mapped, with whether it sounds; false (sounding untouched) otherwise. */
    virtual bool getDotState(int midiNoteNumber, bool& sounding) = 0;
    /** The note's dot position on the neck; 0 when it has none. */
    virtual int getNoteDotX(int midiNoteNumber) = 0;
    virtual int getNoteDotY(int midiNoteNumber) = 0;

    /** One note's dot as the three questions above answer it. */
    struct NoteDot
    {
        bool mapped = false;   // getDotState's result
        bool sounding = false; // meaningful only when mapped
        int x = 0, y = 0;      // x 0: no dot; y is then 0 as well
    };
    /** The dots of `count` notes from firstNote on, read together so that they belong to one
        state of the note map. By default asked note by note through the three questions. */
    virtual void getDots(int firstNote, int count, NoteDot* dots)
    {
        for (int i = 0; i < count; ++i)
        {
            const int note = firstNote + i;
            auto& dot = dots[i];
            dot = {};
            dot.mapped = getDotState(note, dot.sounding);
            if (dot.mapped)
                dot.x = getNoteDotX(note);
            if (dot.x != 0)
                dot.y = getNoteDotY(note);
        }
    }

protected:
    ~IzorvidJUCEDotsControl_Notifications() = default;
};
