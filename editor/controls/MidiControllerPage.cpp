/*
 * Runs the MIDI controller assignment page. It owns the per-parameter row controls, which are
 * created into another parent but deleted here. Opening the page (state 1) shows the rows and sets
 * the synthesiser's midiLearnActive, so incoming controller messages serve learning. Closing
 * commits each row's controller number into the synthesiser's controller table, which maps a
 * number to a parameter id. rowTable gives each row its parameter and default number, and
 * rowBounds places it. armedRow names the one row awaiting a learn. syncAssignments reconciles the
 * table with the rows and sets the duplicate flags. The octave corner toggles octave doubling
 * whether or not the page is open.
 */
#include "editor/controls/MidiControllerPage.h"

#include "editor/controls/HalfSize.h"
#include "editor/EditorLayout.h"
#include "engine/TamselSynthesiser.h"

namespace
{
constexpr auto kOpenZone = EditorLayout::midiOpenZone;
constexpr auto kOctaveCorner = EditorLayout::octaveCorner;
constexpr auto kCloseButton = EditorLayout::midiCloseButton;
constexpr auto kResetButton = EditorLayout::midiResetButton;
constexpr int kOctaveImageX = EditorLayout::octaveImage.x;
constexpr int kOctaveImageY = EditorLayout::octaveImage.y;
constexpr int kTableEntries = 128; // the page touches controller entries 0 to 127 only

// 0 stands for no controller, so a default of 0 in rowTable leaves the parameter unassigned.
bool isAssigned(int64_t cc) noexcept
{
    return cc >= 1 && cc <= 127;
}
} // namespace

const std::array<IzorvidMIDI_JUCE_Control::RowSpec, IzorvidMIDI_JUCE_Control::kRowCount>
    IzorvidMIDI_JUCE_Control::rowTable = { {
        { "polyphony", 0 },    { "volume", 16 },     { "gain", 25 },       { "attack", 0 },      { "release", 14 },
        { "detune", 15 },      { "fineTune", 26 },   { "bendSize", 19 },   { "muteNotes", 0 },   { "modSizeMin", 17 },
        { "modSizeMax", 18 },  { "bendLast", 0 },    { "style", 22 },      { "bendType", 0 },    { "picking", 0 },
        { "di_mix", 27 },      { "mic_mix", 28 },    { "mic2_mix", 29 },   { "flangerWet", 20 }, { "flangerLeft", 0 },
        { "flangerRight", 0 }, { "flangerTime", 0 }, { "flangerType", 0 }, { "delayWet", 21 },   { "delayTime", 0 },
        { "delayType", 0 },    { "strumming", 23 },  { "damping", 24 },    { "compWet", 0 },     { "compThresh", 0 },
    } };

// Walks the columns and subtracts each column's row count. With 10 rows in the first column, index
// 12 lands on row 2 of the second column. An index past all columns gets an empty box.
EditorLayout::Box IzorvidMIDI_JUCE_Control::rowBounds(int i) noexcept
{
    for (int column = 0; column < EditorLayout::numControllerColumns; ++column)
    {
        if (i < EditorLayout::controllerRowsInColumn[column])
            return EditorLayout::controllerRow(column, i);
        i -= EditorLayout::controllerRowsInColumn[column];
    }
    return {};
}

IzorvidMIDI_JUCE_Control::IzorvidMIDI_JUCE_Control(TamselSynthesiser* synth, const juce::Image& page,
                                                   const juce::Image& octave)
    : pageImage(page), octaveImage(octave), synthesiser(synth)
{
    setWantsKeyboardFocus(true);
}

IzorvidMIDI_JUCE_Control::~IzorvidMIDI_JUCE_Control()
{
    // No controller message may go on learning into rows that are about to go.
    if (synthesiser != nullptr)
        synthesiser->midiLearnActive = false;
    // Cleared before the rows are deleted so armedRow never points at a freed row.
    armedRow.store(nullptr);
    for (auto& row : rows)
    {
        // Rows were added to another parent but belong to this page; deleting a juce::Component
        // removes it from its parent.
        delete row;
        row = nullptr;
    }
}

void IzorvidMIDI_JUCE_Control::createRows(juce::Component& parent, TamselProcessorCallbacks* callbacks)
{
    for (int i = 0; i < kRowCount; ++i)
    {
        const auto& spec = rowTable[(size_t) i];
        const auto bounds = rowBounds(i);
        auto* row = new IzorvidMIDI_CC_JUCE_Control(bounds.x, bounds.y, juce::String("cc_") + spec.target, spec.target,
                                                    spec.defaultCc, this, callbacks);
        // A full slot array stops creation: this row is not yet in the parent and is deleted, and
        // later rows are never built.
        if (! addRow(row))
        {
            delete row;
            return;
        }
        parent.addAndMakeVisible(row);
    }
}

bool IzorvidMIDI_JUCE_Control::addRow(IzorvidMIDI_CC_JUCE_Control* row)
{
    for (auto& slot : rows)
        if (slot == nullptr)
        {
            slot = row;
            return true;
        }
    return false;
}

IzorvidMIDI_CC_JUCE_Control* IzorvidMIDI_JUCE_Control::getRow(int slot) const noexcept
{
    // Out-of-range slots give null rather than reading past the array.
    return slot >= 0 && slot < kRowSlots ? rows[(size_t) slot] : nullptr;
}

IzorvidMIDI_CC_JUCE_Control* IzorvidMIDI_JUCE_Control::findRow(const juce::String& target) const noexcept
{
    for (auto* row : rows)
        if (row != nullptr && row->target == target)
            return row;
    return nullptr;
}

void IzorvidMIDI_JUCE_Control::armRow(IzorvidMIDI_CC_JUCE_Control* row)
{
    // Cleared first so no row reads as armed while the others are being disarmed. Passing null
    // disarms every armed row and leaves none armed.
    armedRow.store(nullptr);
    for (auto* other : rows)
        if (other != nullptr && other != row && other->getState() == IzorvidMIDI_CC_JUCE_Control::armed)
            other->disarm();
    armedRow.store(row);
}

bool IzorvidMIDI_JUCE_Control::hitTest(int x, int y)
{
    // While closed, only the open zone and the octave corner take hits.
    return state == 1 || kOpenZone.contains(x, y) || kOctaveCorner.contains(x, y);
}

void IzorvidMIDI_JUCE_Control::open()
{
    state = 1;
    for (auto* row : rows)
        if (row != nullptr)
        {
            // Duplicate marks from an earlier session are dropped, and each row reloads its number
            // from its parameter.
            row->duplicate = false;
            row->setState(IzorvidMIDI_CC_JUCE_Control::shownState);
            row->refreshFromParameter();
            row->repaint();
        }
    // From now on controller messages serve learning only.
    if (synthesiser != nullptr)
        synthesiser->midiLearnActive = true;
    repaint();
}

void IzorvidMIDI_JUCE_Control::mouseUp(const juce::MouseEvent& e)
{
    if (state != 1)
    {
        if (kOpenZone.contains(e.x, e.y))
            open();
        return;
    }
    if (kCloseButton.contains(e.x, e.y))
    {
        state = 0;
        closeAndCommit();
    }
    else if (kResetButton.contains(e.x, e.y))
        resetDefaults();
}

bool IzorvidMIDI_JUCE_Control::keyPressed(const juce::KeyPress& key)
{
    if (state == 1 && key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        state = 0;
        closeAndCommit();
    }
    // Returning false leaves the key unconsumed.
    return false;
}

void IzorvidMIDI_JUCE_Control::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (kOctaveCorner.contains(e.x, e.y))
        toggleOctaveDoubling();
}

void IzorvidMIDI_JUCE_Control::toggleOctaveDoubling()
{
    if (synthesiser != nullptr)
    {
        // Voices are cleared each time doubling flips.
        synthesiser->resetVoices();
        synthesiser->octaveDoubling = ! synthesiser->octaveDoubling.load();
    }
    repaint();
}

void IzorvidMIDI_JUCE_Control::resetDefaults()
{
    // Every entry from 0 to 127 is emptied first; the rows below put back their defaults.
    if (synthesiser != nullptr)
        for (int n = 0; n < kTableEntries; ++n)
            synthesiser->setControllerParameterId(n, {});

    for (auto* row : rows)
    {
        // Inactive rows are skipped, which covers every row while the page is closed.
        if (row == nullptr || row->getState() == IzorvidMIDI_CC_JUCE_Control::inactive)
            continue;
        if (row->getState() == IzorvidMIDI_CC_JUCE_Control::armed)
            row->disarm();
        row->applyDefault();
        row->duplicate = false;
        // A parameter already on its default is not written again, so its listener does not
        // put it back into the emptied table: the page does.
        if (synthesiser != nullptr && isAssigned(row->currentCc)
            && synthesiser->getControllerParameterId((int) row->currentCc).isEmpty())
            synthesiser->setControllerParameterId((int) row->currentCc, row->target);
        row->repaint();
    }
    repaint();
}

void IzorvidMIDI_JUCE_Control::closeAndCommit()
{
    if (synthesiser != nullptr)
        synthesiser->midiLearnActive = false;
    state = 0;

    // A controller learned on the audio thread whose number has not reached its row yet is
    // stored first, by the same rules as a learn before the close, so the commit below sees it.
    for (auto* row : rows)
        if (row != nullptr)
            row->takePendingLearn();

    for (auto* row : rows)
    {
        if (row == nullptr)
            continue;
        if (synthesiser != nullptr && isAssigned(row->currentCc))
        {
            const int cc = (int) row->currentCc;
            const auto entry = synthesiser->getControllerParameterId(cc);
            if (entry != row->target)
            {
                // When another parameter already holds the number, this row is handed controller 0
                // through applyLearnedController. When the entry is empty, the row claims it. For
                // example, with row cc 16 and entry 16 set to "gain" for a "volume" row, the row
                // gets 0.
                if (entry.isNotEmpty())
                    row->applyLearnedController(0, true);
                else
                    synthesiser->setControllerParameterId(cc, row->target);
            }
        }
        // After the commit every row is inactive, so resetDefaults ignores them until the page
        // opens again.
        row->setState(IzorvidMIDI_CC_JUCE_Control::inactive);
        row->repaint();
    }
    repaint();
}

void IzorvidMIDI_JUCE_Control::syncAssignments()
{
    if (synthesiser == nullptr)
        return;
    for (auto* row : rows)
    {
        if (row == nullptr || ! isAssigned(row->currentCc))
            continue;
        const int cc = (int) row->currentCc;
        const auto entry = synthesiser->getControllerParameterId(cc);
        // Three cases: the entry names this row, so it is clean; another parameter holds it, so
        // the row is a duplicate; or it is empty, so the row claims it.
        if (entry == row->target)
            row->duplicate = false;
        else if (entry.isNotEmpty())
            row->duplicate = true;
        else
        {
            synthesiser->setControllerParameterId(cc, row->target);
            row->duplicate = false;
        }

        // A row that shared the number this row has just left takes the number over.
        for (auto* other : rows)
        {
            // Only a row still on this row's old number, and not also on its new one, takes over.
            // For example, when one row moves from 16 to 20, another row still on 16 gets entry
            // 16.
            if (other == nullptr || other == row || other->currentCc != row->previousCc
                || other->currentCc == row->currentCc)
                continue;
            if (isAssigned(other->currentCc))
                synthesiser->setControllerParameterId((int) other->currentCc, other->target);
            other->duplicate = false;
            // Every row's previousCc then equals its currentCc, so the inner loop finds no further
            // takeover for the rest of this pass.
            for (auto* any : rows)
                if (any != nullptr)
                    any->previousCc = any->currentCc;
            other->repaint();
            break;
        }
    }
}

void IzorvidMIDI_JUCE_Control::paint(juce::Graphics& g)
{
    // The page artwork is drawn only while open, but the octave marker shows whenever doubling is
    // on.
    if (state == 1)
        drawHalfSize(g, pageImage, 0, 0);
    if (synthesiser != nullptr && synthesiser->octaveDoubling.load())
        drawHalfSize(g, octaveImage, kOctaveImageX, kOctaveImageY);
}
