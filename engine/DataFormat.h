#pragma once

#include "engine/InstrumentData.h"

#include <cstddef>
#include <cstdint>

// The constants of the instrument data format, shared by the reader and by the
// demo-instrument generator so that both always agree byte for byte.
namespace DataFormat
{
/** A header block: block 1 carries the banner, block 2 the version text and product code. */
constexpr int kBlockBytes = 1024;

/** The banner that opens block 1, followed there by a NUL. */
constexpr char kBanner[] =
    "SORVANE INSTRUMENT DATA                          (THIS FILE BELONGS TO A SORVANE INSTRUMENT - DO NOT EDIT) www.sorvane.invalid 2023";
static_assert(sizeof(kBanner) == 132, "the banner is 131 characters and its NUL");

/** Files of the earliest format carry this year in block 1 and have no block 2. */
constexpr char kOneBlockMarker[] = "2016";
/** Texts a valid block 2 contains. */
constexpr char kVersionText[] = "v.10";
constexpr char kProductCode[] = "svtm";
/** What the generator writes into block 2. */
constexpr char kBlock2Text[] = "svtm v.105";

/** Bytes between the header and the samples of a sample file. */
constexpr int kSampleFileGapBytes = 8;

/** File names, formed below the samples directory. */
constexpr char kDataFilePrefix[] = "Instrument.";
constexpr char kDataFileSuffix[] = ".SorvaneData";
constexpr int kIndexFileNumber = 0;
constexpr int kDataFileCount = 8; // the index file and one sample file per string
constexpr char kVersionMarkerName[] = "v.105.SorvaneData";
constexpr int kPresetCount = 13;
constexpr char kPresetNameFormat[] = "preset-%02d.mid";
constexpr int kFileNameBytes = 1024;

/** Recordings longer than this have part of their bytes scrambled. */
constexpr int64_t kScrambleMinLength = 10000;
constexpr int64_t kScrambleFirstByte = 20000;
constexpr int64_t kScrambleByteCount = 5000;

/** A scramble key: the text and its length (keys may hold bytes above 0x7f). */
struct Key
{
    const char* text;
    int length;
};

constexpr char kNameKeyText[] = "tamsel/name/>v<PAq_.toWvXUN3v";
constexpr char kPathKeyText[] = "tamsel/path/X82$-fZq_iHsQwZ3~";
constexpr char kSampleKeyText[] = "tamsel/samples/7R!C%_|_|nQAU:u"
                                  "\xB5";
static_assert(sizeof(kNameKeyText) == 30 && sizeof(kPathKeyText) == 30, "name and path keys are 29 bytes");
static_assert(sizeof(kSampleKeyText) == 32, "the sample key is 31 bytes");

constexpr Key kNameKey { kNameKeyText, 29 };
constexpr Key kPathKey { kPathKeyText, 29 };
constexpr Key kSampleKey { kSampleKeyText, 31 };

/** The label key of each stored slot, in stored-slot order (slots 0-13, 15, 20-25, 32, 33, 35, 48, 49, 51, 64, 65, 67).
 */
constexpr const char* kSlotLabelKeyTexts[kStoredSlotsPerFret] = {
    "tamsel/slot00/=,+@z>n^R,",
    "tamsel/slot01/6woj,SQ;*3w<B;",
    "tamsel/slot02/acHZr7#<=XEKKw.",
    "tamsel/slot03/qkgx5pLQP+X",
    "tamsel/slot04/8uMhFndgRxZ^dkm",
    "tamsel/slot05/R+_~&B|XUc.G9sgv",
    "tamsel/slot06/vxBas2uPfh",
    "tamsel/slot07/jLmJdEE:MvMr99",
    "tamsel/slot08/&*Y&ADTp#YZ,hKD",
    "tamsel/slot09/xcz|E6M!##@K",
    "tamsel/slot10/zHw.%~,NZBP_!.JD",
    "tamsel/slot11/*+7=im:%rN-@Y~jcz",
    "tamsel/slot12/wotDuc&i>53$6_ssKBhJp7z",
    "tamsel/slot13/*&i8w>u>FK*B&z&S#Zms7aP!iZm",
    "tamsel/slot15/f4,G,W^F4RE%GFr%&HpYtYZA;$9o",
    "tamsel/slot20/ds~.~ix$Xz",
    "tamsel/slot21/8&vr,dwoN*u%2>",
    "tamsel/slot22/XZSuS3rRN2Z;24n",
    "tamsel/slot23/6aHSt@cP>@L",
    "tamsel/slot24/ny^RLLsF>ac+aPX",
    "tamsel/slot25/=$A>2;WX=!mL:eaS",
    "tamsel/slot32/boCa9%c8gat.3mAK!7@^D-G",
    "tamsel/slot33/M~Q_vBQ3uVV@p.-^UWqfdJ=qSx*",
    "tamsel/slot35/Xc3zV68kg,bHy=B~e9#=~TfC3hRT",
    "tamsel/slot48/uWkqMj~a!<YeS<,jeG5ed9~",
    "tamsel/slot49/n4n|@L8L6jC3eau5m=*|#of!%u7",
    "tamsel/slot51/s~anj;vUb&.zMnjWmz2VW@7oH:gv",
    "tamsel/slot64/tMQpP2ZJ%>XU85$xSft8TEJ",
    "tamsel/slot65/soq.kouYisexTX#56V3YYrn^Y5%",
    "tamsel/slot67/=xmA3a3CvK!TP7_aaqSEjo#oM#a9",
};
constexpr int kSlotLabelKeyLengths[kStoredSlotsPerFret] = {
    24, 28, 29, 25, 29, 30, 24, 28, 29, 26, 30, 31, 37, 41, 42,
    24, 28, 29, 25, 29, 30, 37, 41, 42, 37, 41, 42, 37, 41, 42,
};

constexpr bool slotLabelKeysMatchLengths()
{
    for (int i = 0; i < kStoredSlotsPerFret; ++i)
    {
        int n = 0;
        while (kSlotLabelKeyTexts[i][n] != 0)
            ++n;
        if (n != kSlotLabelKeyLengths[i])
            return false;
    }
    return true;
}
static_assert(slotLabelKeysMatchLengths(), "every label key has the length of its slot");

/** The label key of stored slot number i (0 to 29). */
inline Key slotLabelKey(int storedIndex) noexcept
{
    return { kSlotLabelKeyTexts[storedIndex], kSlotLabelKeyLengths[storedIndex] };
}

/** Bytes of one stored slot in the index: offset, length and label. */
constexpr int64_t kIndexSlotBytes = 4 + 4 + kLabelBytes;
/** The fewest bytes an instrument record can take in the index (empty name and path). */
constexpr int64_t kMinIndexRecordBytes =
    4 + 4 + 4 + int64_t(kNumStrings) * kNumFrets * kStoredSlotsPerFret * kIndexSlotBytes;
} // namespace DataFormat
