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

protected:
    ~IzorvidJUCEDotsControl_Notifications() = default;
};
