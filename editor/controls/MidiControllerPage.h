#pragma once

#include "editor/EditorLayout.h"
#include "editor/controls/ControllerRow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

class TamselSynthesiser;

/** The MIDI controller page: the controller numbers of 30 parameters (rows, children of the
    editor above the page), learning from the next controller message, reset to the defaults,
    and the octave doubling switched by a double click in the bottom-right corner. */
class IzorvidMIDI_JUCE_Control : public juce::Component
{
public:
    static constexpr int kRowSlots = 100;
    static constexpr int kRowCount = EditorLayout::numControllerRows;

    struct RowSpec
    {
        const char* target;
        int defaultCc;
    };
    /** The 30 rows in the order the editor creates them: column by column, top to bottom. */
    static const std::array<RowSpec, kRowCount> rowTable;
    /** Where row i of rowTable lies in the editor. */
    static EditorLayout::Box rowBounds(int i) noexcept;

    /** The synthesiser is not owned and may be null. */
    IzorvidMIDI_JUCE_Control(TamselSynthesiser* synthesiser, const juce::Image& pageImage,
                             const juce::Image& octaveImage);
    /** Lowers the learn flag, withdraws the armed row and deletes every row. */
    ~IzorvidMIDI_JUCE_Control() override;

    /** Creates the 30 rows of rowTable in the first free slots and adds them to the parent,
        visible and inactive. */
    void createRows(juce::Component& parent, TamselProcessorCallbacks* callbacks);
    /** Puts a row (now owned) into the first free slot; false when all are taken. */
    bool addRow(IzorvidMIDI_CC_JUCE_Control* row);
    IzorvidMIDI_CC_JUCE_Control* getRow(int slot) const noexcept;
    /** The row of a target parameter ID, or null. */
    IzorvidMIDI_CC_JUCE_Control* findRow(const juce::String& target) const noexcept;

    /** The row last armed for learning (any thread), or null. */
    IzorvidMIDI_CC_JUCE_Control* getArmedRow() const noexcept { return armedRow.load(); }
    /** Makes the row the one armed: every other armed row is disarmed. */
    void armRow(IzorvidMIDI_CC_JUCE_Control* row);

    bool isOpen() const noexcept { return state == 1; }
    /** Opens the page: rows shown with their numbers read again, the synthesiser's learn flag raised. */
    void open();
    /** Closes the page and writes the rows' numbers into the synthesiser's controller table. */
    void closeAndCommit();
    /** The assignment pass: marks duplicates and hands a number left by one row to the row sharing it. */
    void syncAssignments();
    /** Empties controller entries 0 to 127 and puts every row back on its default number. */
    void resetDefaults();
    /** Stops all voices and switches octave doubling. */
    void toggleOctaveDoubling();

    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    int state = 0;
    juce::Image pageImage;
    juce::Image octaveImage;
    TamselSynthesiser* const synthesiser;
    std::array<IzorvidMIDI_CC_JUCE_Control*, kRowSlots> rows {};
    std::atomic<IzorvidMIDI_CC_JUCE_Control*> armedRow { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IzorvidMIDI_JUCE_Control)
};
