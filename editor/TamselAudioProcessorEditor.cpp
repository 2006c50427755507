/*
 * Builds the editor, wires its controls to EditorActions and the processor, and lays them out over
 * a fixed-size background. The slider binding table made here drives each slider's change
 * handlers, range and look, and it also feeds the follow list the timer reads. Each combo box's
 * last shown selection is kept in settledSelection, written by selectInBox and by the boxes'
 * onChange, so followInBox can tell a pending user choice from a stale display. The constructor
 * attaches to the processor only after every control exists and the timer runs, and the destructor
 * detaches before anything else.
 */
#include "editor/TamselAudioProcessorEditor.h"

#include "editor/EditorLayout.h"
#include "editor/EditorParameters.h"
#include "processor/TamselAudioProcessor.h"
#include "resources/ArtworkImages.h"

namespace
{
using FollowUp = EditorActions::FollowUp;

juce::Image art(const char* fileName)
{
    return ArtworkImages::get(fileName);
}

// artData and artSize each look up the same name; the toggle looks below take the returned bytes
// and their count as a pair.
const void* artData(const char* fileName)
{
    int size = 0;
    return ArtworkImages::getData(fileName, size);
}

int artSize(const char* fileName)
{
    int size = 0;
    ArtworkImages::getData(fileName, size);
    return size;
}

juce::Array<juce::Image> helpBubbles()
{
    juce::Array<juce::Image> bubbles;
    for (int i = 0; i < EditorLayout::numHelpSpots; ++i)
        bubbles.add(art(juce::String::formatted("help_bubble_%02d.png", i).toRawUTF8()));
    return bubbles;
}

void place(juce::Component& component, const EditorLayout::Box& box)
{
    component.setBounds(box.x, box.y, box.width, box.height);
}

// ARGB with zero alpha, so a thumb in this colour does not show.
constexpr juce::uint32 kTransparent = 0x00000000;
} // namespace

// Initialisers run in member declaration order. followed is built by makeFollowedParameters, which
// reads sliderBindings, so sliderBindings must be declared before followed.
TamselAudioProcessorEditor::TamselAudioProcessorEditor(TamselAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor(processorToEdit),
      muteToggleLook(artData("toggle_latch_on.png"), artSize("toggle_latch_on.png")),
      muteIndicatorLook(artData("toggle_mute_on.png"), artSize("toggle_mute_on.png")),
      pickIndicatorLook(artData("toggle_pick_on.png"), artSize("toggle_pick_on.png")),
      demoButtonLook(artData("toggle_audition_on.png"), artSize("toggle_audition_on.png")), volumeLook(0xffd5d5d5),
      envelopeLook(0xffd5d5d5), effectLook(0xff050505),
      pitchBendDisplay(juce::Slider::LinearVertical, juce::Slider::NoTextBox),
      modWheelDisplay(juce::Slider::LinearVertical, juce::Slider::NoTextBox),
      bendSizeSlider(juce::Slider::LinearVertical, juce::Slider::NoTextBox),
      harmonicRangeSlider(juce::Slider::TwoValueVertical, juce::Slider::NoTextBox),
      gainSlider(juce::Slider::LinearVertical, juce::Slider::TextBoxBelow),
      detuneSlider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox),
      dampingSlider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox),
      diMixSlider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox),
      micMixSlider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox),
      mic2MixSlider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox),
      delayWetSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      delayTimeSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      delayTypeSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      flangerWetSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      flangerLeftSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      flangerRightSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      flangerTimeSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      flangerTypeSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      compWetSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      compThreshSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      volumeSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      strummingSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      attackSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      releaseSlider(juce::Slider::Rotary, juce::Slider::TextBoxBelow),
      bendLastSlider(juce::Slider::Rotary, juce::Slider::NoTextBox),
      fineTuneSlider(juce::Slider::LinearVertical, juce::Slider::NoTextBox),
      versionLabel(processorToEdit.wrapperType, processorToEdit.getSampleRate()),
      midiPage(&processorToEdit.synthesiser, art("midi_page.png"), art("octave_headstock.png")),
      keyboard(this, art("keys_white.png"), art("key_black.png")),
      neckDisplay(this, art("dot_off.png"), art("dot_on.png")),
      downloadPage(&processorToEdit, art("download_offer.png"), art("download_progress.png"),
                   art("download_failed.png")),
      logoLink(art("logo_lit.png")), helpButton(art("help_lit.png")), processor(processorToEdit),
      outputMeter(art("meter_lit.png"), art("meter_unlit.png")),
      consentPage(&processorToEdit.synthesiser, art("consent_full.png"), art("consent_basic.png")),
      updateNotice(art("update_notice.png")), helpOverlay(art("help_markers.png"), helpBubbles()),
      background(art("editor_background.png")), actions(processorToEdit), sliderBindings(makeSliderBindings()),
      followed(makeFollowedParameters())
{
    // Each loop body is a single statement joined by the comma operator, so both calls run for
    // every slider even though the loops have no braces.
    for (auto& slider : velocitySliders)
        slider.setSliderStyle(juce::Slider::LinearVertical),
            slider.setTextBoxStyle(juce::Slider::TextBoxBelow, true, 80, 20);
    for (auto& slider : neckSliders)
        slider.setSliderStyle(juce::Slider::LinearHorizontal),
            slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);

    // The default look set here is a member of this editor, which is why the destructor clears the
    // process default.
    setUpLookAndFeel();

    addAndMakeVisible(keyboard);
    addAndMakeVisible(neckDisplay);
    addAndMakeVisible(outputMeter);

    // The wheel displays and the mute indicator are disabled so the user cannot move them; the
    // pick indicator stays enabled.
    pitchBendDisplay.setEnabled(false);
    modWheelDisplay.setEnabled(false);
    muteIndicator.setEnabled(false);
    pickIndicator.setEnabled(true);

    setUpComboBoxes();
    // Ranges are set here, before setStartValues assigns values. A value set against a slider's
    // default range of 0 to 10 would be clamped.
    setUpParameterSliders();
    setUpButtonsAndWheels();
    addAndMakeVisible(versionLabel);

    setStartValues();
    // setSize triggers resized, which places every control, including the overlays set up next.
    setSize(kWidth, kHeight);
    setUpOverlays();
    // The page owns its 30 rows; they lie above it as children of the editor.
    midiPage.createRows(*this, &processor);

    // Added hidden; showPendingNotice shows it when a consent prompt is pending.
    addChildComponent(consentPage);
    addAndMakeVisible(logoLink);
    addAndMakeVisible(helpButton);

    startTimer(kTimerIntervalMs);

    showPendingNotice();
    decideDownloadPage();

    // Only now may the processor reach this editor: every control it touches exists.
    processor.attachEditor(this);
}

TamselAudioProcessorEditor::~TamselAudioProcessorEditor()
{
    // First, so that no controller message on the audio thread learns into a row that is
    // about to go and no download step reaches a page that is about to go.
    processor.detachEditor(this);
    // Drops any queued async update so it cannot run on a destroyed editor. Stopping the timer
    // then ends the ticks that read the controls.
    cancelPendingUpdate();
    stopTimer();
    // The process-wide default must not outlive its object, a member of this editor.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

// Binds each slider to its parameter ID and to the follow-up passed on each move. Velocity IDs
// count from 0 (velocity0) and neck IDs from 1 (neckSliders[0] is neck1). bendSize comes last, and
// both setUpParameterSliders and makeFollowedParameters handle it separately.
std::vector<TamselAudioProcessorEditor::SliderBinding> TamselAudioProcessorEditor::makeSliderBindings()
{
    std::vector<SliderBinding> b {
        { &fineTuneSlider, "fineTune", FollowUp::none },
        { &bendLastSlider, "bendLast", FollowUp::customProgram },
        { &delayWetSlider, "delayWet", FollowUp::effects },
        { &delayTimeSlider, "delayTime", FollowUp::effects },
        { &delayTypeSlider, "delayType", FollowUp::effects },
        { &flangerWetSlider, "flangerWet", FollowUp::effects },
        { &flangerLeftSlider, "flangerLeft", FollowUp::effects },
        { &flangerRightSlider, "flangerRight", FollowUp::effects },
        { &flangerTimeSlider, "flangerTime", FollowUp::effects },
        { &flangerTypeSlider, "flangerType", FollowUp::effects },
        { &compWetSlider, "compWet", FollowUp::effects },
        { &compThreshSlider, "compThresh", FollowUp::effects },
        { &volumeSlider, "volume", FollowUp::customProgram },
        { &strummingSlider, "strumming", FollowUp::customProgram },
        { &attackSlider, "attack", FollowUp::customProgram },
        { &releaseSlider, "release", FollowUp::customProgram },
    };
    for (int k = 0; k < kVelocitySliders; ++k)
        b.push_back({ &velocitySliders[k], "velocity" + juce::String(k), FollowUp::none });
    b.push_back({ &gainSlider, "gain", FollowUp::none });
    b.push_back({ &detuneSlider, "detune", FollowUp::customProgram });
    b.push_back({ &dampingSlider, "damping", FollowUp::customProgram });
    b.push_back({ &diMixSlider, "di_mix", FollowUp::customProgram });
    b.push_back({ &micMixSlider, "mic_mix", FollowUp::customProgram });
    b.push_back({ &mic2MixSlider, "mic2_mix", FollowUp::customProgram });
    for (int n = 0; n < kNeckSliders; ++n)
        b.push_back({ &neckSliders[n], "neck" + juce::String(n + 1), FollowUp::noteMap });
    b.push_back({ &bendSizeSlider, "bendSize", FollowUp::customProgram });
    return b;
}

// A linear search in binding order returns the first slider bound to the ID, or nullptr when no
// slider is.
juce::Slider* TamselAudioProcessorEditor::sliderFor(const juce::String& parameterId)
{
    for (const auto& binding : sliderBindings)
        if (binding.parameterId == parameterId)
            return binding.slider;
    return nullptr;
}

// Returns nullptr for any ID other than these five.
juce::ComboBox* TamselAudioProcessorEditor::comboBoxFor(const juce::String& parameterId)
{
    if (parameterId == "style")
        return &styleBox;
    if (parameterId == "picking")
        return &pickingBox;
    if (parameterId == "bendType")
        return &bendTypeBox;
    if (parameterId == "polyphony")
        return &polyphonyBox;
    if (parameterId == "sustainType")
        return &sustainTypeBox;
    return nullptr;
}

void TamselAudioProcessorEditor::setUpLookAndFeel()
{
    defaultLook.makeProcessDefault();
}

void TamselAudioProcessorEditor::setUpComboBoxes()
{
    struct Items
    {
        juce::ComboBox* box;
        std::vector<std::pair<int, const char*>> items;
        std::function<void()> handler;
    };

    // Makes a handler that reports the box's selected ID for its parameter. It holds the box by
    // reference; the box is a member of this editor and stores the handler in its own onChange.
    auto parameterBox = [this](juce::ComboBox& box, const char* parameterId, bool switchesProgram)
    {
        return [this, &box, parameterId, switchesProgram]
        { actions.comboBoxChanged(parameterId, box.getSelectedId(), switchesProgram); };
    };

    std::vector<std::pair<int, const char*>> presets;
    juce::StringArray presetTexts;
    // presetNames must hold at least getNumPrograms() entries; item i gets ID i + 1.
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        presetTexts.add(TamselAudioProcessor::presetNames[i]);

    // Item IDs equal the values the parameters hold, because the timer selects a box by its
    // parameter's value. That is why polyphony's IDs skip numbers (1 to 4, then 6, 10, 20, 30 and
    // 64) rather than counting positions.
    const Items boxes[] = {
        { &bendTypeBox, { { 1, "SLIDE" }, { 2, "BEND" } }, parameterBox(bendTypeBox, "bendType", false) },
        { &polyphonyBox,
          { { 1, "1 SOLO" },
            { 2, "2" },
            { 3, "3" },
            { 4, "4 BASS" },
            { 6, "6 GUTAR" },
            { 10, "10" },
            { 20, "20" },
            { 30, "30" },
            { 64, "64" } },
          parameterBox(polyphonyBox, "polyphony", true) },
        { &styleBox, { { 1, "FINGERS" }, { 2, "PICK" }, { 3, "THUMB PICK" } }, parameterBox(styleBox, "style", true) },
        { &presetSelector,
          {},
          [this]
          {
              // Picking a preset turns the demo toggle off, without notification, before the
              // chosen ID is passed on.
              demoButton.setToggleState(false, juce::dontSendNotification);
              actions.presetChosen(presetSelector.getSelectedId());
          } },
        { &velocityCurveSelector,
          { { 1, "[VELOCITY] EASY METAL" },
            { 2, "[VELOCITY] LIGHT ROCK" },
            { 3, "[VELOCITY] LINEAR" },
            { 4, "[VELOCITY] PROGRESSIVE" },
            { 5, "[VELOCITY] HEAVY" },
            { 6, "[VELOCITY] FULL RANGE" },
            { 7, "[VELOCITY] ACOUSTIC" },
            { 8, "<CUSTOM VELOCITY>" } },
          [this] { actions.velocityCurveChosen(velocityCurveSelector.getSelectedId()); } },
        { &sustainTypeBox, { { 1, "MUTE" }, { 2, "HOLD" } }, parameterBox(sustainTypeBox, "sustainType", false) },
        { &pickingBox,
          { { 1, "AUTO AI" }, { 2, "DOWN" }, { 3, "UP" }, { 4, "ALTERNATE" } },
          parameterBox(pickingBox, "picking", true) },
    };

    for (const auto& entry : boxes)
    {
        addAndMakeVisible(*entry.box);
        // The preset box's own item list is empty; its items come from presetTexts instead.
        if (entry.box == &presetSelector)
            for (int i = 0; i < presetTexts.size(); ++i)
                presetSelector.addItem(presetTexts[i], i + 1);
        for (const auto& [id, text] : entry.items)
            entry.box->addItem(text, id);
        // Records the box's selection before the handler runs. Until this fires after a user
        // change, the box shows an ID that differs from settledSelection, and followInBox leaves
        // it alone.
        entry.box->onChange = [this, box = entry.box, handler = entry.handler]
        {
            settledSelection[box] = box->getSelectedId();
            handler();
        };
        entry.box->setWantsKeyboardFocus(false);
    }
}

// The handlers capture the slider by reference and read its value at change time, so the slider
// must outlive them; every bound slider is a member of this editor.
void TamselAudioProcessorEditor::installParameterSliderHandlers(juce::Slider& slider, const juce::String& parameterId,
                                                                EditorActions::FollowUp followUp)
{
    slider.onDragStart = [this, parameterId] { actions.sliderDragStarted(parameterId); };
    slider.onDragEnd = [this, parameterId] { actions.sliderDragEnded(parameterId); };
    slider.onValueChange = [this, &slider, parameterId, followUp]
    { actions.sliderMoved(parameterId, slider.getValue(), followUp); };
}

void TamselAudioProcessorEditor::setUpParameterSliders()
{
    // Picks a slider's look by identity; any slider not matched falls back to effectLook.
    auto lookOf = [this](const juce::Slider* s) -> juce::LookAndFeel*
    {
        if (s == &fineTuneSlider)
            return &fineTuneLook;
        if (s == &bendLastSlider)
            return &bendLastLook;
        if (s == &compWetSlider)
            return &compWetLook;
        if (s == &compThreshSlider)
            return &compThreshLook;
        if (s == &volumeSlider)
            return &volumeLook;
        if (s == &strummingSlider)
            return &strummingLook;
        if (s == &attackSlider || s == &releaseSlider)
            return &envelopeLook;
        if (s == &gainSlider)
            return &gainLook;
        if (s == &detuneSlider)
            return &detuneLook;
        if (s == &dampingSlider)
            return &dampingLook;
        if (s == &diMixSlider || s == &micMixSlider || s == &mic2MixSlider)
            return &mixLook;
        if (s == &bendSizeSlider)
            return &bendLook;
        for (int k = 0; k < kVelocitySliders; ++k)
            if (s == &velocitySliders[k])
                return &velocityLooks[k];
        for (auto& neck : neckSliders)
            if (s == &neck)
                return &neckLook;
        return &effectLook; // the three delay and five flanger knobs
    };

    for (const auto& binding : sliderBindings)
    {
        auto& slider = *binding.slider;
        // The bend-size slider gets its handlers, its fixed range of 1 to 12 and its look in
        // setUpButtonsAndWheels.
        if (&slider == &bendSizeSlider)
            continue; // set up with the left column's controls

        installParameterSliderHandlers(slider, binding.parameterId, binding.followUp);
        slider.setLookAndFeel(lookOf(&slider));
        // The range comes from the parameter with interval 0, so the slider stays continuous. An
        // ID that finds no parameter keeps the slider's existing range.
        if (const auto* p = EditorParameters::find(processor, binding.parameterId))
            slider.setRange(p->getRange().getStart(), p->getRange().getEnd(), 0.0);
        // Text boxes below a slider only show the value; they cannot be typed into.
        if (slider.getTextBoxPosition() == juce::Slider::TextBoxBelow)
            slider.setTextBoxIsEditable(false);
        addAndMakeVisible(slider);
    }

    // Velocity thumbs start invisible; updateVelocityHighlight turns a thumb white while an active
    // voice falls in its band.
    for (auto& slider : velocitySliders)
        slider.setColour(juce::Slider::thumbColourId, juce::Colour(kTransparent));
    gainSlider.setColour(juce::Slider::thumbColourId, juce::Colour(kTransparent));
}

void TamselAudioProcessorEditor::setUpButtonsAndWheels()
{
    demoButton.setClickingTogglesState(true);
    demoButton.onClick = [this] { demoButtonClicked(); };
    demoButton.setLookAndFeel(&demoButtonLook);
    addAndMakeVisible(demoButton);

    muteIndicator.setClickingTogglesState(true);
    muteIndicator.setLookAndFeel(&muteIndicatorLook);
    addAndMakeVisible(muteIndicator);

    pickIndicator.setClickingTogglesState(true);
    pickIndicator.setLookAndFeel(&pickIndicatorLook);
    addAndMakeVisible(pickIndicator);

    muteToggle.setClickingTogglesState(true);
    muteToggle.onClick = [this] { actions.muteToggled(muteToggle.getToggleState()); };
    muteToggle.setLookAndFeel(&muteToggleLook);
    addAndMakeVisible(muteToggle);

    installParameterSliderHandlers(bendSizeSlider, "bendSize", FollowUp::customProgram);
    bendSizeSlider.setRange(1.0, 12.0, 0.0);
    bendSizeSlider.setLookAndFeel(&bendLook);
    addAndMakeVisible(bendSizeSlider);

    // The two-thumb slider edits two parameters, so each gesture opens and closes on both IDs.
    harmonicRangeSlider.onDragStart = [this]
    {
        actions.sliderDragStarted("modSizeMin");
        actions.sliderDragStarted("modSizeMax");
    };
    harmonicRangeSlider.onDragEnd = [this]
    {
        actions.sliderDragEnded("modSizeMin");
        actions.sliderDragEnded("modSizeMax");
    };
    harmonicRangeSlider.onValueChange = [this]
    { actions.harmonicRangeMoved(harmonicRangeSlider.getMinValue(), harmonicRangeSlider.getMaxValue()); };
    harmonicRangeSlider.setRange(0.0, 100.0, 0.0);
    harmonicRangeSlider.setLookAndFeel(&harmonicLook);
    addAndMakeVisible(harmonicRangeSlider);

    for (auto* wheel : { &pitchBendDisplay, &modWheelDisplay })
    {
        wheel->onValueChange = [] {}; // display only: the timer moves it
        wheel->setRange(0.0, 1.0, 0.0);
        addAndMakeVisible(*wheel);
    }
    pitchBendDisplay.setLookAndFeel(&pitchWheelLook);
    modWheelDisplay.setLookAndFeel(&modWheelLook);
}

// Sets every followed control once, before the first tick. Unlike the timer, it selects combo
// boxes with selectInBox, which does not check for a pending user choice.
void TamselAudioProcessorEditor::setStartValues()
{
    auto& synth = processor.synthesiser;
    pitchBendDisplay.setValue(synth.wheelPosition.load(), juce::sendNotificationAsync);
    modWheelDisplay.setValue(synth.modulation.load(), juce::sendNotificationAsync);
    muteIndicator.setToggleState(synth.notesMuted.load(), juce::dontSendNotification);
    pickIndicator.setToggleState(true, juce::dontSendNotification);
    demoButton.setToggleState(false, juce::dontSendNotification);

    using EditorParameters::valueOf;

    bendSizeSlider.setValue(valueOf(followed.bendSize), juce::dontSendNotification);
    showHarmonicRange(valueOf(followed.modSizeMin), valueOf(followed.modSizeMax));
    // The live display is on when the high-performance parameter is missing or 0.
    applyLiveDisplay(followed.highPerformaceMode == nullptr || valueOf(followed.highPerformaceMode) == 0);
    muteToggle.setToggleState(valueOf(followed.muteNotes) != 0, juce::dontSendNotification);

    for (int k = 0; k < kVelocitySliders; ++k)
        velocitySliders[k].setValue(valueOf(followed.velocity[k]), juce::dontSendNotification);
    for (const auto& s : followed.sliders)
        s.control->setValue(valueOf(s.parameter), juce::dontSendNotification);

    for (const auto& c : followed.comboBoxes)
        selectInBox(*c.control, valueOf(c.parameter));
    selectInBox(presetSelector, processor.getCurrentProgram() + 1);
    // The velocity curve box starts at ID 4. On the first tick, followInBox finds it still showing
    // 4 and moves it to velocityCurveIndex + 1.
    selectInBox(velocityCurveSelector, 4);
    selectInBox(styleBox, valueOf(followed.style));
}

void TamselAudioProcessorEditor::selectInBox(juce::ComboBox& box, int id)
{
    // For example, ID 7 on the polyphony box, which has no item 7, leaves getSelectedId() at 0, so
    // 0 is recorded. Recording 7 instead would make every later tick take the mismatch for a
    // pending user choice and stop following.
    box.setSelectedId(id, juce::dontSendNotification);
    // An ID without an item shows as nothing selected: remember what the box shows.
    settledSelection[&box] = box.getSelectedId();
}

void TamselAudioProcessorEditor::followInBox(juce::ComboBox& box, int id)
{
    // A box that has never been recorded is always followed.
    const auto settled = settledSelection.find(&box);
    if (settled != settledSelection.end() && box.getSelectedId() != settled->second)
        return; // the user's choice, on its way to the box's handler
    selectInBox(box, id);
}

void TamselAudioProcessorEditor::setUpOverlays()
{
    // Each overlay starts with its shown flag clear; a hidden one lets every click through.
    addChildComponent(newsNotice);
    addChildComponent(updateNotice);
    addAndMakeVisible(downloadPage);
    addAndMakeVisible(helpOverlay);
    addAndMakeVisible(midiPage);
    midiPage.closeAndCommit();
}

// Shows at most one notice per call, checking consent, then update, then news. The update and news
// flags are cleared when their notice is shown, but the consent flag is not cleared here.
void TamselAudioProcessorEditor::showPendingNotice()
{
    if (processor.synthesiser.telemetryPromptPending.load())
    {
        // A short link selects the built-in terms page; an image file that does not decode
        // (the processor creates both files empty) is replaced by the embedded picture, so
        // the page can never be a blank sheet that blocks the editor.
        consentPage.show(processor.consentUrl, processor.consentImageFullPath, processor.consentImageBasicPath);
        return;
    }

    if (processor.updateAvailable.load())
    {
        processor.updateAvailable = false;
        updateNotice.show(processor.ownVersionText, processor.latestVersionText, processor.updateUrl);
        return;
    }

    if (processor.newsImagePending.load())
    {
        processor.newsImagePending = false;
        // Refuses (and stays hidden) when the picture does not decode: an empty notice
        // would cover the editor.
        newsNotice.show(processor.newsUrl, processor.newsImagePath);
    }
}

// A non-zero status shows the page with a load requested. Otherwise, with no sound or with the
// instrument installed, the page is closed. In the remaining case a load is requested, the status
// is set to 1 and the page is shown.
void TamselAudioProcessorEditor::decideDownloadPage()
{
    // The status calls go through the TamselProcessorCallbacks view of the processor.
    TamselProcessorCallbacks& callbacks = processor;
    if (callbacks.getStatus() != 0)
    {
        processor.loadRequested = true;
        downloadPage.setVisible(true);
        downloadPage.repaint();
        return;
    }
    if (processor.sound == nullptr || processor.sound->isInstrumentInstalled())
    {
        downloadPage.closePage();
        return;
    }
    processor.loadRequested = true;
    callbacks.setStatus(1);
    downloadPage.setVisible(true);
    downloadPage.repaint();
}

void TamselAudioProcessorEditor::paint(juce::Graphics& g)
{
    // Every repainted area of a child is drawn over the background: scaling the picture to
    // its drawn size once makes that a copy instead of a resampling each time. Where the
    // context draws at another scale (a high-density screen) the picture itself is drawn.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f || ! background.isValid())
    {
        g.drawImage(background, 0, 0, kWidth, kHeight, 0, 0, background.getWidth(), background.getHeight());
        return;
    }
    // The scaled copy is made on the first paint at scale 1 and reused from then on.
    if (drawnBackground.isNull())
    {
        drawnBackground = juce::Image(juce::Image::ARGB, kWidth, kHeight, true);
        juce::Graphics scaled(drawnBackground);
        scaled.drawImage(background, 0, 0, kWidth, kHeight, 0, 0, background.getWidth(), background.getHeight());
    }
    g.drawImageAt(drawnBackground, 0, 0);
}

void TamselAudioProcessorEditor::resized()
{
    using namespace EditorLayout;
    place(presetSelector, EditorLayout::presetSelector);
    place(velocityCurveSelector, EditorLayout::velocityCurveSelector);
    place(demoButton, EditorLayout::demoButton);
    place(styleBox, style);
    place(sustainTypeBox, sustainType);
    place(pickingBox, picking);
    place(bendTypeBox, bendType);
    place(polyphonyBox, polyphony);
    place(bendSizeSlider, bendSize);
    place(harmonicRangeSlider, harmonicRange);
    place(bendLastSlider, bendLast);
    place(pitchBendDisplay, EditorLayout::pitchBendDisplay);
    place(modWheelDisplay, EditorLayout::modWheelDisplay);
    for (int k = 0; k < kVelocitySliders; ++k)
        place(velocitySliders[k], velocitySlider(k));
    place(gainSlider, gain);
    place(detuneSlider, detune);
    place(dampingSlider, damping);
    for (int n = 0; n < kNeckSliders; ++n)
        place(neckSliders[n], neckSlider(n + 1));
    place(flangerWetSlider, flangerWet);
    place(flangerLeftSlider, flangerLeft);
    place(flangerRightSlider, flangerRight);
    place(flangerTimeSlider, flangerTime);
    place(flangerTypeSlider, flangerType);
    place(delayWetSlider, delayWet);
    place(delayTimeSlider, delayTime);
    place(delayTypeSlider, delayType);
    place(compWetSlider, compWet);
    place(compThreshSlider, compThresh);
    place(volumeSlider, volume);
    place(attackSlider, attack);
    place(releaseSlider, release);
    place(strummingSlider, strumming);
    place(fineTuneSlider, fineTune);
    place(muteToggle, muteNotes);
    place(muteIndicator, EditorLayout::muteIndicator);
    place(pickIndicator, EditorLayout::pickIndicator);
    place(diMixSlider, diMix);
    place(micMixSlider, micMix);
    place(mic2MixSlider, mic2Mix);

    place(keyboard, EditorLayout::keyboard);
    place(neckDisplay, EditorLayout::neckDisplay);
    place(outputMeter, EditorLayout::outputMeter);
    place(versionLabel, EditorLayout::versionLabel);
    place(logoLink, EditorLayout::logoLink);
    place(helpButton, EditorLayout::helpButton);
    // The casts give the initializer list a single element type. Every overlay gets the same page
    // box, so they are stacked over one another.
    for (juce::Component* overlay :
         { (juce::Component*) &midiPage, (juce::Component*) &downloadPage, (juce::Component*) &newsNotice,
           (juce::Component*) &consentPage, (juce::Component*) &updateNotice, (juce::Component*) &helpOverlay })
        place(*overlay, page);
}
