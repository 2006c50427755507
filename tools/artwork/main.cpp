// Draws the editor's artwork: every image as an 8-bit RGBA PNG, the C++ sources that embed
// them, and a contact sheet for looking at them all at once.

#include "ArtworkCatalog.h"
#include "ArtworkFonts.h"
#include "ArtworkOutput.h"
#include "ContactSheet.h"

#include <cstdio>

namespace
{
// Prints the option summary to standard output.
void printUsage()
{
    std::puts(
        "usage: tamsel_artwork_generator [--output DIR] [--sources DIR --shards N] [--contact-sheet FILE] [--list]\n"
        "  --output DIR          write every image as DIR/<name>.png\n"
        "  --sources DIR         write ArtworkData.h, ArtworkIndex.cpp and the shards ArtworkShard<i>.cpp\n"
        "  --shards N            how many shards hold the bytes (1 to 64, default 8)\n"
        "  --contact-sheet FILE  write every image, named, into one PNG\n"
        "  --list                print name, size and frames of every image");
}

// Reports the message on standard error and returns 1 as the exit status for main to pass on.
int fail(const juce::String& message)
{
    std::fprintf(stderr, "tamsel_artwork_generator: %s\n", message.toRawUTF8());
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    juce::String output, sources, sheet;
    int shards = 8;
    bool list = false;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg(argv[i]);
        // An option that takes a value is accepted only when another argument follows it.
        // Otherwise it falls through to the error branch: a trailing --output exits with status 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--output" && hasValue)
            output = juce::String::fromUTF8(argv[++i]);
        else if (arg == "--sources" && hasValue)
            sources = juce::String::fromUTF8(argv[++i]);
        else if (arg == "--shards" && hasValue)
            shards = juce::String(argv[++i]).getIntValue();
        else if (arg == "--contact-sheet" && hasValue)
            sheet = juce::String::fromUTF8(argv[++i]);
        else if (arg == "--list")
            list = true;
        else if (arg == "--help" || arg == "-h")
        {
            printUsage();
            return 0;
        }
        else
        {
            std::fprintf(stderr, "unknown or incomplete option: %s\n", argv[i]);
            printUsage();
            return 2;
        }
    }
    if (shards < 1 || shards > 64)
        return fail("--shards must be 1 to 64");

    const auto& catalog = artworkCatalog();
    // Listing needs only the catalog, so it runs before the fonts are loaded. --list on its own
    // exits 0, and no options at all exits 2.
    if (list)
        for (const auto& image : catalog)
            std::printf("%s %d x %d, %d frame%s of %d x %d\n", image.fileName, image.width, image.height(),
                        image.frames, image.frames == 1 ? "" : "s", image.width, image.frameHeight);
    if (output.isEmpty() && sources.isEmpty() && sheet.isEmpty())
    {
        if (! list)
            printUsage();
        return list ? 0 : 2;
    }

    if (const auto error = ArtworkFonts::load(); error.isNotEmpty())
        return fail(error);

    std::vector<juce::Image> images;
    std::vector<EncodedArtwork> encoded;
    juce::PNGImageFormat png;
    // Each image is rendered and encoded once. The PNG bytes feed the files and the sources, and
    // the images stay alive for the contact sheet.
    for (const auto& spec : catalog)
    {
        images.push_back(renderArtwork(spec));
        EncodedArtwork item { spec.fileName, {} };
        {
            // The stream's scope ends before the move, so every encoded byte is in item.png when
            // it is moved.
            juce::MemoryOutputStream stream(item.png, false);
            if (! png.writeImageToStream(images.back(), stream))
                return fail(juce::String("cannot encode ") + spec.fileName);
        }
        encoded.push_back(std::move(item));
    }

    // Relative paths given as arguments are resolved against the working directory.
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    if (output.isNotEmpty())
        if (const auto error = ArtworkOutput::writePngs(encoded, cwd.getChildFile(output)); error.isNotEmpty())
            return fail(error);
    if (sources.isNotEmpty())
        if (const auto error = ArtworkOutput::writeSources(encoded, cwd.getChildFile(sources), shards);
            error.isNotEmpty())
            return fail(error);
    if (sheet.isNotEmpty())
    {
        const auto file = cwd.getChildFile(sheet);
        // JUCE's FileOutputStream appends to an existing file, so the old sheet is deleted first.
        file.deleteFile();
        juce::FileOutputStream stream(file);
        if (! stream.openedOk() || ! png.writeImageToStream(ContactSheet::make(catalog, images), stream))
            return fail("cannot write " + file.getFullPathName());
    }
    // Releases the JUCE singletons before a normal exit. The error returns above leave without
    // this step.
    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
