#pragma once

/** What the on-screen keyboard asks of the editor. Called on the message thread only. */
class IzorvidJUCEKeyboardControl_Notifications
{
public:
    /** Starts a note (velocity 0..1). */
    virtual void keyboardNoteOn(int midiChannel, int midiNoteNumber, float velocity) = 0;
    /** Releases a note. */
    virtual void keyboardNoteOff(int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff) = 0;
    /** True when the note is mapped, with whether it sounds; false (sounding untouched) otherwise. */
    virtual bool getKeyState(int midiNoteNumber, bool& sounding) = 0;

protected:
    ~IzorvidJUCEKeyboardControl_Notifications() = default;
};
