#include "editor/controls/MidiControllerPage.h"

#include "editor/controls/HalfSize.h"
#include "editor/controls/HotZone.h"
#include "engine/TamselSynthesiser.h"

namespace
{
constexpr HotZone kOpenZone { 770, 477, 823, 504 };
constexpr HotZone kOctaveCorner { 1125, 500, 1250, 510 };
constexpr HotZone kCloseButton { 1026, 458, 1114, 498 };
constexpr HotZone kResetButton { 137, 473, 299, 498 };
constexpr int kOctaveImageX = 1060;
constexpr int kOctaveImageY = 398;
constexpr int kTableEntries = 128; // the page touches controller entries 0 to 127 only

bool isAssigned(int64_t cc) noexcept
{
    return cc >= 1 && cc <= 127;
}
} // namespace

const std::array<IzorvidMIDI_JUCE_Control::RowSpec, IzorvidMIDI_JUCE_Control::kRowCount>
    IzorvidMIDI_JUCE_Control::rowTable = { {
        { 278, 71, "polyphony", 0 },    { 278, 107, "volume", 16 },      { 278, 143, "gain", 25 },
        { 278, 179, "attack", 0 },      { 278, 215, "release", 14 },     { 278, 251, "detune", 15 },
        { 278, 287, "fineTune", 26 },   { 278, 323, "bendSize", 19 },    { 278, 359, "muteNotes", 0 },
        { 278, 395, "modSizeMin", 17 }, { 278, 431, "modSizeMax", 18 },  { 607, 71, "bendLast", 0 },
        { 607, 107, "style", 22 },      { 607, 143, "bendType", 0 },     { 607, 179, "picking", 0 },
        { 607, 215, "di_mix", 27 },     { 607, 251, "mic_mix", 28 },     { 607, 287, "mic2_mix", 29 },
        { 607, 323, "flangerWet", 20 }, { 607, 359, "flangerLeft", 0 },  { 607, 395, "flangerRight", 0 },
        { 607, 431, "flangerTime", 0 }, { 936, 71, "flangerType", 0 },   { 936, 107, "delayWet", 21 },
        { 936, 143, "delayTime", 0 },   { 936, 179, "delayType", 0 },    { 936, 215, "strumming", 23 },
        { 936, 251, "damping", 24 },    { 936, 287, "compWet", 0 },      { 936, 323, "compThresh", 0 },
    } };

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
    armedRow.store(nullptr);
    for (auto& row : rows)
    {
        delete row;
        row = nullptr;
    }
}

void IzorvidMIDI_JUCE_Control::createRows(juce::Component& parent, TamselProcessorCallbacks* callbacks)
{
    for (const auto& spec : rowTable)
    {
        auto* row = new IzorvidMIDI_CC_JUCE_Control(spec.x, spec.y, juce::String("cc_") + spec.target, spec.target,
                                                    spec.defaultCc, this, callbacks);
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
    armedRow.store(nullptr);
    for (auto* other : rows)
        if (other != nullptr && other != row && other->getState() == IzorvidMIDI_CC_JUCE_Control::armed)
            other->disarm();
    armedRow.store(row);
}

bool IzorvidMIDI_JUCE_Control::hitTest(int x, int y)
{
    return state == 1 || kOpenZone.contains(x, y) || kOctaveCorner.contains(x, y);
}

void IzorvidMIDI_JUCE_Control::open()
{
    state = 1;
    for (auto* row : rows)
        if (row != nullptr)
        {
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
        synthesiser->resetVoices();
        synthesiser->octaveDoubling = ! synthesiser->octaveDoubling.load();
    }
    repaint();
}

void IzorvidMIDI_JUCE_Control::resetDefaults()
{
    if (synthesiser != nullptr)
        for (int n = 0; n < kTableEntries; ++n)
            synthesiser->setControllerParameterId(n, {});

    for (auto* row : rows)
    {
        if (row == nullptr || row->getState() == IzorvidMIDI_CC_JUCE_Control::inactive)
            continue;
        if (row->getState() == IzorvidMIDI_CC_JUCE_Control::armed)
            row->disarm();
        row->applyDefault();
        row->duplicate = false;
        row->repaint();
    }
    repaint();
}

void IzorvidMIDI_JUCE_Control::closeAndCommit()
{
    if (synthesiser != nullptr)
        synthesiser->midiLearnActive = false;
    state = 0;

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
                if (entry.isNotEmpty())
                    row->applyLearnedController(0, true);
                else
                    synthesiser->setControllerParameterId(cc, row->target);
            }
        }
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
            if (other == nullptr || other == row || other->currentCc != row->previousCc
                || other->currentCc == row->currentCc)
                continue;
            if (isAssigned(other->currentCc))
                synthesiser->setControllerParameterId((int) other->currentCc, other->target);
            other->duplicate = false;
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
    if (state == 1)
        drawHalfSize(g, pageImage, 0, 0);
    if (synthesiser != nullptr && synthesiser->octaveDoubling.load())
        drawHalfSize(g, octaveImage, kOctaveImageX, kOctaveImageY);
}
