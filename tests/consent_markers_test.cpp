/*
 * Checks, case by case, how ConsentMarkers reads the marker files of a samples folder. evaluate
 * returns whether consent is accepted or still pending together with the two page-image paths, and
 * evaluateFullReport turns that pending flag into the report choice. Each case builds its own
 * temporary folder, places only the markers it names, evaluates, and deletes the folder again, so
 * no case sees another's files.
 */
#include "processor/ConsentMarkers.h"

#include <gtest/gtest.h>

TEST(ConsentMarkers, MarkersGiveConsentAndReportChoice)
{
    // The first four flags set up the folder; the next four are what evaluate and
    // evaluateFullReport must then report.
    struct Case
    {
        bool accepted, full, staleImage, folderMissing;
        bool expectAccepted, expectPending, expectFull, expectImages;
        const char* why;
    };
    // Reading the rows: whenever consent is still pending the full choice comes back true and both
    // images are made, even with no full-report marker present.
    const Case cases[] = {
        { false, false, false, false, false, true, true, true,
          "first start: consent pending, page images created, full choice preselected" },
        { true, false, false, false, true, false, false, false, "consent given with the basic report" },
        { true, true, false, false, true, false, true, false, "consent given with the full report" },
        { false, true, false, false, false, true, true, true, "a full-report marker alone does not give consent" },
        { false, false, true, false, false, true, true, true, "a stale page image is emptied" },
        { false, false, false, true, false, true, true, true, "a missing samples folder is created for the images" },
    };
    for (const auto& c : cases)
    {
        // createTempFile returns an unused name without creating it; createDirectory below makes
        // the folder.
        const auto root = juce::File::createTempFile("consent");
        // For a missing folder the nested path is created and then deleted again, so evaluate
        // meets a folder that does not exist and must create it for the images.
        const auto folder = c.folderMissing ? root.getChildFile("a/b") : root;
        folder.createDirectory();
        if (c.folderMissing)
            root.getChildFile("a/b").deleteRecursively();
        // The directory is handed over as a string ending in a slash, and the expected image paths
        // are this string plus a file name.
        const auto dir = folder.getFullPathName() + "/";
        if (c.accepted)
            folder.getChildFile(ConsentMarkers::kAccepted).create();
        if (c.full)
            folder.getChildFile(ConsentMarkers::kFullReport).create();
        if (c.staleImage)
            folder.getChildFile(ConsentMarkers::kFullImage).replaceWithText("old picture");

        const auto state = ConsentMarkers::evaluate(dir);
        const bool full = ConsentMarkers::evaluateFullReport(dir, state.telemetryPromptPending, true);

        EXPECT_EQ(state.telemetryAccepted, c.expectAccepted) << c.why;
        EXPECT_EQ(state.telemetryPromptPending, c.expectPending) << c.why;
        EXPECT_EQ(full, c.expectFull) << c.why;
        // The full image path is reported in every case, the basic path only when the images are
        // made.
        EXPECT_EQ(state.consentImageFullPath, dir + "telemetry_full.png") << c.why;
        EXPECT_EQ(state.consentImageBasicPath, c.expectImages ? dir + "telemetry_basic.png" : juce::String()) << c.why;
        for (const char* image : { ConsentMarkers::kFullImage, ConsentMarkers::kBasicImage })
        {
            const auto f = folder.getChildFile(image);
            // A stale image is not kept: every expected image, the replaced one included, exists
            // with size 0.
            EXPECT_EQ(f.existsAsFile(), c.expectImages) << c.why << " " << image;
            if (c.expectImages)
            {
                EXPECT_EQ(f.getSize(), 0) << c.why << " " << image;
            }
        }
        root.deleteRecursively();
    }
}
