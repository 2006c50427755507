#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"

#include <algorithm>
#include <optional>

namespace
{
/** A fret counts as recorded when set 2's DI slot of any pickup block has data. */
bool isFretUsable(const InstrumentRecord& record, int stringNumber, int fret) noexcept
{
    for (const int blockStart : kPickupBlockStart)
        if (record.frets[stringNumber][fret].slots[blockStart + 3].offset != 0)
            return true;
    return false;
}

InstrumentRecord* findRecord(int32_t instrument) noexcept
{
    auto& data = getInstrumentData();
    if (data.records == nullptr || instrument < 0 || instrument >= data.count || instrument >= kMaxInstruments)
        return nullptr;
    return &data.records[static_cast<size_t>(instrument)];
}

/** The fret before the first unrecorded one on string 5: the bass strings' windows end there. */
int lastUsableFretOfString(const InstrumentRecord& record, int stringNumber) noexcept
{
    for (int f = 0; f < kNumFrets; ++f)
        if (! isFretUsable(record, stringNumber, f))
            return f - 1;
    return kNumFrets - 1;
}

int neckValue(const TamselSynthesiser* synth, Param::Index index) noexcept
{
    if (synth == nullptr || ! synth->parameters.isComplete())
        return 0;
    return synth->parameters.get(index);
}
} // namespace

int ZorvidSound::lastUsableFret() const
{
    const auto* record = findRecord(instrument);
    if (record == nullptr)
        return 0;
    for (int f = 0; f < kNumFrets; ++f)
    {
        bool usable = false;
        for (int s = 0; s < kNumStrings && ! usable; ++s)
            usable = isFretUsable(*record, s, f);
        if (! usable)
            return f - 1;
    }
    return kNumFrets - 1;
}

void ZorvidSound::buildNoteMap()
{
    auto* record = findRecord(instrument);
    if (record == nullptr)
        return;

    // Both locks for the whole rewrite: blocks hold the render lock, but the on-screen
    // keyboard starts notes under the synthesiser's lock alone, and a starting voice must
    // not find an entry half rewritten.
    std::optional<juce::ScopedLock> renderLock, synthLock;
    if (synthesiser != nullptr)
    {
        renderLock.emplace(synthesiser->renderLock);
        synthLock.emplace(synthesiser->getLock());
        synthesiser->resetVoices();
    }

    auto& table = *noteTable;
    for (auto& entry : table.entries)
    {
        entry.fretEntry = nullptr;
        entry.sounding.store(0, std::memory_order_relaxed);
    }
    std::fill(std::begin(entryCounts), std::end(entryCounts), 0);

    const int last = lastUsableFret();
    if (last < 1)
        return;
    const int h = lastUsableFretOfString(*record, 5);

    // Each window starts from the previous one's unclamped value, so a high setting on
    // one string pair pushes the next pair up the neck too.
    int v = neckValue(synthesiser, Param::neck5);
    int w = neckValue(synthesiser, Param::neck4) + std::max(v - 5, 0);
    int e = neckValue(synthesiser, Param::neck3) + std::max(w - 5, 0);
    int f = neckValue(synthesiser, Param::neck2) + std::max(e - 4, 0);
    int g = neckValue(synthesiser, Param::neck1) + std::max(f - 5, 0);
    for (int* start : { &v, &w, &e, &f, &g })
        if (*start != 0 && *start + 4 > h)
            *start = std::max(h - 4, 0);

    int count = 0;
    const auto append = [&](int stringNumber, int firstFret, int lastFret)
    {
        for (int fret = std::max(firstFret, 0); fret <= std::min(lastFret, kNumFrets - 1); ++fret)
            if (count < kNoteTableEntries)
                table.entries[count++].fretEntry = &record->frets[stringNumber][fret];
    };
    append(6, 0, 4);
    append(5, 0, v + 4);
    if (w + 4 >= v)
        append(4, v, w + 4);
    if (e + 4 >= w)
        append(3, w, e + 4);
    if (f + 3 >= e)
        append(2, e, f + 3);
    if (g + 4 >= f)
        append(1, f, g + 4);
    if (last >= g)
        append(0, g, last);
    entryCounts[instrument] = count;

    for (auto& entry : table.entries)
    {
        for (auto& layer : entry.layers)
            layer.di = nullptr;
        for (auto& mute : entry.muteSets)
            mute = {};
    }
}
