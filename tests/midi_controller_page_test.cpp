/*
 * Drives the MIDI controller page the way a user and a MIDI input would: clicks on rows and
 * buttons, controller messages pushed through processBlock, and key and double-click events. It
 * then checks the processor's parameters and its controller table. PageFixture builds a processor,
 * places the page in an editor-sized parent, makes its rows and attaches an EditorDouble, so the
 * processor can ask which row is armed while learning. A learned number reaches its row only after
 * the message loop runs, so settle() follows each block. One test runs processBlock on a second
 * thread while the message thread clicks the rows.
 */
#include "editor/controls/MidiControllerPage.h"
#include "resources/ArtworkImages.h"
#include "support/ControlsTestSupport.h"
#include "support/ProcessWideState.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using controls_test::click;
using controls_test::mouseAt;
using processor_test::runMessagesUntil;

namespace
{
// Row-local click points: the learn button, and the one arrow column shared by the up and down
// arrows.
constexpr int kLearnX = 130, kLearnY = 15;
constexpr int kArrowX = 100, kUpY = 10, kDownY = 20;

/** The editor as the processor sees it: it only hands out the page's armed row. */
struct EditorDouble final : TamselEditorAccess
{
    explicit EditorDouble(IzorvidMIDI_JUCE_Control& p) : page(p) {}
    void setLiveDisplay(bool) override {}
    void showSampleRate(double) override {}
    // The processor learns into whichever row the page reports armed here; every other override
    // does nothing.
    MidiLearnControl* getArmedMidiLearnControl() override { return page.getArmedRow(); }
    void repaintDownloadPage() override {}
    void refreshDownloadStatusText() override {}
    void closeDownloadPage() override {}
    // Held by reference, so the page must outlive this double.
    IzorvidMIDI_JUCE_Control& page;
};

/** A processor with the page and its rows in an editor-sized parent, the page registered. */
struct PageFixture
{
    // The page is sized and parented before its rows are created, and the double is attached
    // before any block is processed.
    PageFixture()
    {
        editor.setSize(1250, 550);
        editor.setVisible(true);
        page = std::make_unique<IzorvidMIDI_JUCE_Control>(&f.p().synthesiser, ArtworkImages::get("midi_page.png"),
                                                          ArtworkImages::get("octave_headstock.png"));
        page->setBounds(0, 0, 1250, 525);
        editor.addAndMakeVisible(*page);
        // Committing before the rows exist leaves the page closed, which is the starting state the
        // first test checks with hitTest.
        page->closeAndCommit();
        // The rows are added to the editor rather than to the page, which is why the first test
        // asks the editor for the component at a point.
        page->createRows(editor, &f.p());
        access = std::make_unique<EditorDouble>(*page);
        f.p().attachEditor(access.get());
        f.p().prepareToPlay(44100.0, 64);
    }
    ~PageFixture()
    {
        // Detaches the double before the page it refers to is reset.
        f.p().detachEditor(access.get());
        f.p().releaseResources();
        page.reset();
    }

    // Looks a row up by its target parameter name, for example "gain".
    IzorvidMIDI_CC_JUCE_Control& row(const char* target) { return *page->findRow(target); }
    // Reads the controller table: the parameter id a controller number routes to, empty when it
    // routes nowhere.
    juce::String entry(int cc) { return f.p().synthesiser.getControllerParameterId(cc); }
    // Clicks the page's opening button; opening also raises the synthesiser's learn flag.
    void openPage() { click(*page, 780, 480); }

    /** Controller messages through a block, as a MIDI input delivers them. */
    void sendControllers(std::initializer_list<int> numbers)
    {
        juce::AudioBuffer<float> buffer(2, 64);
        juce::MidiBuffer midi;
        // Each controller goes one sample after the previous one, so the order within the block is
        // fixed: {7, 8} puts 7 at sample 0 and 8 at sample 1, both on channel 1 with value 100.
        int position = 0;
        for (int n : numbers)
            midi.addEvent(juce::MidiMessage::controllerEvent(1, n, 100), position++);
        f.p().processBlock(buffer, midi);
    }
    void settle()
    {
        // The condition is never true, so the loop runs for its whole limit of 30, giving messages
        // posted from processBlock time to reach the rows.
        runMessagesUntil([] { return false; }, 30);
    }

    processor_test::ProcessorFixture f;
    juce::Component editor;
    std::unique_ptr<IzorvidMIDI_JUCE_Control> page;
    std::unique_ptr<EditorDouble> access;
};
} // namespace

TEST(MidiControllerPage, OpensOnTheMidiButtonAndShowsTheMap)
{
    PageFixture t;
    EXPECT_FALSE(t.page->hitTest(500, 300)) << "closed, only the button and the corner answer";
    EXPECT_EQ(t.editor.getComponentAt(290, 80), &t.editor) << "inactive rows are not hit";
    t.openPage();
    EXPECT_TRUE(t.page->isOpen());
    EXPECT_TRUE(t.f.p().synthesiser.midiLearnActive.load());
    EXPECT_EQ(t.editor.getComponentAt(290, 80), &t.row("polyphony"));

    // These are the table's defaults: volume on 16 and gain on 25.
    EXPECT_STREQ(t.row("volume").getText(), "16");
    EXPECT_STREQ(t.row("gain").getText(), "25");
    EXPECT_EQ(t.row("polyphony").currentCc, 0) << "drawn as two hyphens";
}

TEST(MidiControllerPage, ArrowsStopAtTheEndsAndDuplicatesHandOver)
{
    PageFixture t;
    // Starting flangerType at the top number lets one up click test the upper stop.
    t.f.p().setParameterValue("cc_flangerType", 127);
    t.openPage();
    click(t.row("flangerType"), kArrowX, kUpY);
    EXPECT_EQ(t.f.p().getParameterValue("cc_flangerType"), 127) << "up arrow stops at 127";
    // polyphony already sits at 0, so one down click tests the lower stop.
    click(t.row("polyphony"), kArrowX, kDownY);
    EXPECT_EQ(t.f.p().getParameterValue("cc_polyphony"), 0) << "down arrow stops at 0";

    auto& gain = t.row("gain");
    // Nine down clicks take gain from 25 to 16, which is volume's number, passing 24 down to 17 on
    // the way.
    for (int i = 0; i < 9; ++i)
        click(gain, kArrowX, kDownY);
    EXPECT_EQ(gain.currentCc, 16);
    EXPECT_TRUE(t.row("volume").duplicate) << "the table gave 16 to gain: volume is the duplicate";
    EXPECT_FALSE(gain.duplicate);
    EXPECT_EQ(t.entry(17), "modSizeMin") << "the number gain passed over went back to its row";

    // One up click moves gain from 16 to 17, which modSizeMin held, so the duplicate flag passes
    // to modSizeMin.
    click(gain, kArrowX, kUpY);
    EXPECT_EQ(t.entry(16), "volume") << "gain left 16: volume takes it over";
    EXPECT_FALSE(t.row("volume").duplicate);
    EXPECT_EQ(t.entry(17), "gain");
    EXPECT_TRUE(t.row("modSizeMin").duplicate);

    // Closing with a row on a number another parameter holds unassigns that row.
    t.page->closeAndCommit();
    EXPECT_EQ(t.row("modSizeMin").currentCc, 0);
    EXPECT_EQ(t.f.p().getParameterValue("cc_modSizeMin"), 0);
    EXPECT_EQ(t.entry(17), "gain");
    EXPECT_FALSE(t.f.p().synthesiser.midiLearnActive.load());
}

TEST(MidiControllerPage, ArmingAndLearningThroughProcessBlock)
{
    PageFixture t;
    t.openPage();
    auto& volume = t.row("volume");
    auto& gain = t.row("gain");
    click(volume, kLearnX, kLearnY);
    EXPECT_EQ(volume.getState(), IzorvidMIDI_CC_JUCE_Control::armed);
    // Arming gain while volume is armed leaves only gain armed, as getArmedRow confirms.
    click(gain, kLearnX, kLearnY);
    EXPECT_EQ(volume.getState(), IzorvidMIDI_CC_JUCE_Control::shownState) << "arming one row disarms the other";
    EXPECT_EQ(t.page->getArmedRow(), &gain);
    // Row-local (10, 10) misses both the learn button and the arrows.
    click(gain, 10, 10);
    EXPECT_EQ(gain.getState(), IzorvidMIDI_CC_JUCE_Control::shownState) << "a click on an armed row cancels";

    click(volume, kLearnX, kLearnY);
    // Both controllers arrive in one block, with 7 first.
    t.sendControllers({ 7, 8 });
    t.settle();
    EXPECT_EQ(volume.currentCc, 7) << "the first controller wins, the second changes nothing";
    EXPECT_STREQ(volume.getText(), "7");
    EXPECT_EQ(t.f.p().getParameterValue("cc_volume"), 7);
    EXPECT_EQ(t.entry(7), "volume");
    EXPECT_EQ(t.f.p().getParameterValue("cc_gain"), 25) << "no controller drives a parameter while learning";

    // These are controller numbers paired with whether an armed row takes them; of these, only 64
    // is learnt.
    struct Case
    {
        int controller;
        bool learnt;
    } cases[] = { { 64, true }, { 0, false }, { 1, false }, { 120, false } };
    for (const auto& c : cases)
    {
        // Each case arms gain afresh. A refused number leaves gain armed, and the click at (10,
        // 10) then cancels the arming before the next case.
        click(gain, kLearnX, kLearnY);
        t.sendControllers({ c.controller });
        t.settle();
        EXPECT_EQ(gain.currentCc == c.controller, c.learnt) << c.controller;
        EXPECT_EQ(gain.getState() == IzorvidMIDI_CC_JUCE_Control::armed, ! c.learnt) << c.controller;
        click(gain, 10, 10);
    }

    click(t.row("attack"), kLearnX, kLearnY);
    // Escape closes the page but reports the key as not consumed, and closing returns the armed
    // attack row to inactive.
    EXPECT_TRUE(t.page->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)) == false);
    EXPECT_FALSE(t.page->isOpen());
    EXPECT_EQ(t.row("attack").getState(), IzorvidMIDI_CC_JUCE_Control::inactive);
    t.sendControllers({ 9 });
    t.settle();
    EXPECT_EQ(t.row("attack").currentCc, 0) << "a closed page learns nothing";
}

TEST(MidiControllerPage, ResetDefaults)
{
    PageFixture t;
    t.openPage();
    auto& volume = t.row("volume");
    // volume moves from 16 down to 15 and gain is armed, so the reset has a moved row and an armed
    // row to undo; after it, 15 routes to detune again.
    click(volume, kArrowX, kDownY);
    click(t.row("gain"), kLearnX, kLearnY);
    // Only the mouse release is sent, over the page's reset button.
    t.page->mouseUp(mouseAt(*t.page, 200, 480));
    EXPECT_EQ(volume.currentCc, 16);
    EXPECT_EQ(t.entry(16), "volume");
    EXPECT_EQ(t.entry(15), "detune");
    EXPECT_EQ(t.row("gain").getState(), IzorvidMIDI_CC_JUCE_Control::shownState);
    for (int i = 0; i < IzorvidMIDI_JUCE_Control::kRowCount; ++i)
        EXPECT_FALSE(t.page->getRow(i)->duplicate);
}

TEST(MidiControllerPage, CornerDoubleClickSwitchesOctaveDoublingAndSilences)
{
    PageFixture t;
    auto& synth = t.f.p().synthesiser;
    // Round 0 turns octave doubling on and round 1 turns it off again. Each round first starts a
    // note, so the silencing can be checked.
    for (int round = 0; round < 2; ++round)
    {
        synth.noteOn(1, 40, 1.0f);
        // A double-click inside the page's bottom-right corner area.
        t.page->mouseDoubleClick(mouseAt(*t.page, 1200, 505, 2));
        EXPECT_EQ(synth.octaveDoubling.load(), round == 0);
        for (int i = 0; i < synth.getNumVoices(); ++i)
            EXPECT_FALSE(synth.getVoice(i)->isVoiceActive());
    }
    t.page->mouseDoubleClick(mouseAt(*t.page, 1124, 505, 2));
    EXPECT_FALSE(synth.octaveDoubling.load()) << "left of the corner";
}

TEST(MidiControllerPage, DestructionLowersTheLearnFlag)
{
    processor_test::ProcessorFixture f;
    {
        // The page is built with empty images and no parent, because only its lifetime matters
        // here.
        IzorvidMIDI_JUCE_Control page(&f.p().synthesiser, {}, {});
        page.open();
        EXPECT_TRUE(f.p().synthesiser.midiLearnActive.load());
    }
    EXPECT_FALSE(f.p().synthesiser.midiLearnActive.load());
}

// Learning on the audio thread while the message thread clicks the rows: clean under TSan.
TEST(MidiControllerPage, LearningWhileRowsAreClicked)
{
    PageFixture t;
    t.openPage();
    std::atomic<bool> stop { false };
    // This thread stands in for the audio thread. It sends one controller per block, with value 1,
    // so an armed row is offered a new number on almost every block.
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 64);
            int n = 2;
            while (! stop.load())
            {
                juce::MidiBuffer midi;
                midi.addEvent(juce::MidiMessage::controllerEvent(1, n, 1), 0);
                // The numbers cycle from 2 to 119 and wrap: ..., 118, 119, 2, 3.
                n = n >= 119 ? 2 : n + 1;
                t.f.p().processBlock(buffer, midi);
                std::this_thread::yield();
            }
        });
    const char* targets[] = { "volume", "gain", "attack", "release" };
    for (int i = 0; i < 200; ++i)
    {
        auto& row = t.row(targets[i % 4]);
        click(row, kLearnX, kLearnY);
        // Lets a learn posted from the audio thread land between the learn click and the arrow
        // click.
        juce::dispatchNextMessageOnSystemQueue(true);
        // Odd rounds press up and even rounds press down.
        click(row, kArrowX, i % 2 ? kUpY : kDownY);
    }
    stop = true;
    audio.join();
    t.settle();
    t.page->closeAndCommit();
    // After the commit, every number the table routes must belong to a row on the page.
    for (int cc = 1; cc < 128; ++cc)
        if (auto id = t.entry(cc); id.isNotEmpty())
        {
            EXPECT_NE(t.page->findRow(id), nullptr);
        }
}

TEST(MidiControllerPage, ClosingTakesALearnStillOnItsWayByTheLearnRules)
{
    // Volume is armed and controller 25 (gain's) is learned on the audio thread; the page
    // closes before the message thread has stored it.
    PageFixture t;
    t.openPage();
    click(t.row("volume"), kLearnX, kLearnY);
    t.sendControllers({ 25 });
    click(*t.page, 1070, 480); // the close button
    t.settle();

    EXPECT_EQ(t.f.p().getParameterValue("cc_volume"), 25) << "the learn before the close counts";
    EXPECT_EQ(t.f.p().getParameterValue("cc_gain"), 0) << "the commit took 25 from gain, as after a learn";
    EXPECT_EQ(t.entry(25), "volume");
    // After the close, each row shows its parameter's number, and any number from 1 to 127 routes
    // back to that same row.
    for (int i = 0; i < IzorvidMIDI_JUCE_Control::kRowCount; ++i)
    {
        const auto& row = *t.page->getRow(i);
        const int n = t.f.p().getParameterValue(row.ccId);
        if (n >= 1 && n <= 127)
        {
            EXPECT_EQ(t.entry(n), row.target) << row.ccId << " = " << n << " but the table routes it elsewhere";
        }
        EXPECT_EQ(row.currentCc, n) << row.ccId;
    }
}

TEST(MidiControllerPage, EveryControllerNumberIsDrawnWhole)
{
    // The number field is 25 px wide (row x 73 to 98); three digits at the row's font height
    // overrun it and must still all be drawn.
    PageFixture t;
    t.openPage();
    auto& row = t.row("compThresh");

    /** The columns of the row that hold the number's green ink: first, last, and how many
        separate runs of inked columns (one per digit at this size). */
    struct Ink
    {
        int first = -1, last = -1, runs = 0;
    };
    // Sets the number through the parameter, refreshes the row from it, snapshots the row at scale
    // 1 and scans the image column by column.
    auto inkOf = [&](int number)
    {
        t.f.p().setParameterValue("cc_compThresh", number);
        row.refreshFromParameter();
        row.duplicate = false;
        const auto image = row.createComponentSnapshot(row.getLocalBounds(), false, 1.0f);
        Ink ink;
        bool inRun = false;
        for (int x = 0; x < image.getWidth(); ++x)
        {
            bool inked = false;
            for (int y = 0; y < image.getHeight(); ++y)
            {
                const auto c = image.getPixelAt(x, y);
                // A column counts as inked when any of its pixels is mostly opaque, strongly green
                // and low in blue.
                inked = inked || (c.getAlpha() > 160 && c.getGreen() > 160 && c.getBlue() < 100);
            }
            if (inked && ink.first < 0)
                ink.first = x;
            if (inked)
                ink.last = x;
            // A run starts at each inked column whose left neighbour was not inked; for example,
            // inked columns 5 to 8 and 11 to 14 give two runs.
            ink.runs += inked && ! inRun ? 1 : 0;
            inRun = inked;
        }
        return ink;
    };

    const auto twelve = inkOf(12);
    const auto full = inkOf(127);
    EXPECT_EQ(twelve.runs, 2);
    EXPECT_EQ(full.runs, 3) << "127 shows three digits";
    // The ink of three digits must span more than 4 columns wider than that of two digits.
    EXPECT_GT(full.last - full.first, twelve.last - twelve.first + 4);
    for (int n = 1; n <= 127; ++n)
    {
        const auto ink = inkOf(n);
        EXPECT_EQ(ink.runs, n >= 100 ? 3 : n >= 10 ? 2 : 1) << n;
        EXPECT_GE(ink.first, 73) << n;
        EXPECT_LE(ink.last, 98) << n << " stays inside the number field";
    }
}
