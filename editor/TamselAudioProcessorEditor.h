#pragma once

#include "editor/EditorActions.h"
#include "editor/IntegerSlider.h"
#include "editor/controls/ConsentPage.h"
#include "editor/controls/DownloadPage.h"
#include "editor/controls/HelpButton.h"
#include "editor/controls/HelpOverlay.h"
#include "editor/controls/LevelMeter.h"
#include "editor/controls/LogoLink.h"
#include "editor/controls/MidiControllerPage.h"
#include "editor/controls/NeckDots.h"
#include "editor/controls/NewsNotice.h"
#include "editor/controls/UpdateNotice.h"
#include "editor/controls/VersionLabel.h"
#include "editor/controls/VerticalKeyboard.h"
#include "editor/lookandfeel/BenderLookAndFeel.h"
#include "editor/lookandfeel/DefaultLookAndFeel.h"
#include "editor/lookandfeel/FineSliderLookAndFeel.h"
#include "editor/lookandfeel/GainSliderLookAndFeel.h"
#include "editor/lookandfeel/HorizontalSliderLookAndFeel.h"
#include "editor/lookandfeel/LastSliderLookAndFeel.h"
#include "editor/lookandfeel/MixSliderLookAndFeel.h"
#include "editor/lookandfeel/ModLookAndFeel.h"
#include "editor/lookandfeel/ModWheelLookAndFeel.h"
#include "editor/lookandfeel/NeckSliderLookAndFeel.h"
#include "editor/lookandfeel/PitchBenderLookAndFeel.h"
#include "editor/lookandfeel/ToggleButtonLookAndFeel.h"
#include "editor/lookandfeel/VelocitySliderLookAndFeel.h"
#include "editor/lookandfeel/ZorvidCompThreshSliderLookAndFeel.h"
#include "editor/lookandfeel/ZorvidCompWetSliderLookAndFeel.h"
#include "editor/lookandfeel/ZorvidRotarySliderLookAndFeel.h"
#include "editor/lookandfeel/ZorvidRotarySliderStrummingLookAndFeel.h"
#include "processor/TamselEditorAccess.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <map>
#include <vector>

class TamselAudioProcessor;

/** The instrument's own interface: a fixed 1250 x 550 bitmap panel of knobs, faders, boxes
    and switches over the processor's parameters, the on-screen keyboard and neck display,
    and the full-window pages. Lives on the message thread; the processor reaches it only
    through TamselEditorAccess, whose calls are stored and applied on the message thread. */
class TamselAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::Timer,
                                   public IzorvidJUCEKeyboardControl_Notifications,
                                   public IzorvidJUCEDotsControl_Notifications,
                                   public TamselEditorAccess,
                                   private juce::AsyncUpdater
{
public:
    static constexpr int kWidth = 1250;
    static constexpr int kHeight = 550;
    static constexpr int kTimerIntervalMs = 100;
    static constexpr int kVelocitySliders = 10;
    static constexpr int kNeckSliders = 5;

    explicit TamselAudioProcessorEditor(TamselAudioProcessor& processorToEdit);
    /** Withdraws from the processor first, then restores the process-wide look-and-feel
        before its object goes. */
    ~TamselAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // ---- On-screen keyboard ---------------------------------------------------------
    void keyboardNoteOn(int midiChannel, int midiNoteNumber, float velocity) override;
    void keyboardNoteOff(int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff) override;
    bool getKeyState(int midiNoteNumber, bool& sounding) override;

    // ---- Neck display ---------------------------------------------------------------
    bool getDotState(int midiNoteNumber, bool& sounding) override;
    int getNoteDotX(int midiNoteNumber) override;
    int getNoteDotY(int midiNoteNumber) override;
    void getDots(int firstNote, int count, NoteDot* dots) override;

    /** Mirrors the processor's parameters and the engine's live state into the controls. */
    void timerCallback() override;

    // ---- TamselEditorAccess (any thread, under the processor's editor lock) ---------
    void setLiveDisplay(bool animate) override;
    void showSampleRate(double sampleRate) override;
    MidiLearnControl* getArmedMidiLearnControl() override;
    void repaintDownloadPage() override;
    void refreshDownloadStatusText() override;
    void closeDownloadPage() override;

    /** The slider of a parameter ID, or null; the harmonic-range slider answers to neither
        modSizeMin nor modSizeMax. */
    juce::Slider* sliderFor(const juce::String& parameterId);
    /** The combo box of a parameter ID (style, picking, bendType, polyphony, sustainType). */
    juce::ComboBox* comboBoxFor(const juce::String& parameterId);

    // Look-and-feel objects, before every control that uses them.
    DefaultLookAndFeel defaultLook;
    BenderLookAndFeel bendLook;
    ModLookAndFeel harmonicLook;
    PitchBenderLookAndFeel pitchWheelLook;
    ModWheelLookAndFeel modWheelLook;
    ToggleButtonLookAndFeel muteToggleLook, muteIndicatorLook, pickIndicatorLook, demoButtonLook;
    VelocitySliderLookAndFeel velocityLooks[kVelocitySliders];
    GainSliderLookAndFeel gainLook;
    HorizontalSliderLookAndFeel dampingLook, detuneLook;
    NeckSliderLookAndFeel neckLook;
    MixSliderLookAndFeel mixLook;
    ZorvidRotarySliderLookAndFeel volumeLook, envelopeLook, effectLook;
    ZorvidRotarySliderStrummingLookAndFeel strummingLook;
    ZorvidCompWetSliderLookAndFeel compWetLook;
    ZorvidCompThreshSliderLookAndFeel compThreshLook;
    LastSliderLookAndFeel bendLastLook;
    FineSliderLookAndFeel fineTuneLook;

    // Controls.
    juce::Slider pitchBendDisplay, modWheelDisplay;
    juce::ToggleButton muteIndicator, pickIndicator;
    IntegerSlider bendSizeSlider;
    juce::Slider harmonicRangeSlider;
    juce::ToggleButton muteToggle, demoButton;
    IntegerSlider velocitySliders[kVelocitySliders];
    IntegerSlider gainSlider, detuneSlider, dampingSlider, diMixSlider, micMixSlider, mic2MixSlider;
    IntegerSlider neckSliders[kNeckSliders];
    IntegerSlider delayWetSlider, delayTimeSlider, delayTypeSlider;
    IntegerSlider flangerWetSlider, flangerLeftSlider, flangerRightSlider, flangerTimeSlider, flangerTypeSlider;
    IntegerSlider compWetSlider, compThreshSlider;
    IntegerSlider volumeSlider, strummingSlider, attackSlider, releaseSlider, bendLastSlider, fineTuneSlider;
    juce::ComboBox styleBox, pickingBox, bendTypeBox, polyphonyBox, sustainTypeBox, presetSelector,
        velocityCurveSelector;

    // Custom components and pages.
    Izorvid_VersionHz_JUCE_Control versionLabel;
    IzorvidMIDI_JUCE_Control midiPage;
    IzorvidJUCEVerticalKeyboardControl keyboard;
    IzorvidJUCEDotsControl neckDisplay;
    IzorvidJUCEDownloadControl downloadPage;
    Izorvid_VT_LOGO_JUCE_Control logoLink;
    Izorvid_VT_HELP_JUCE_Control helpButton;

    TamselAudioProcessor& processor;

    IzorvidJUCEMeterControl outputMeter;
    IzorvidJUCENewControl newsNotice;
    IzorvidJUCETeleControl consentPage;
    IzorvidJUCEUpdateControl updateNotice;
    Izorvid_JUCE_HelpControlTamsel helpOverlay;

    juce::Image background;

private:
    juce::Image drawnBackground; // the background scaled to the editor's size, made at the first paint

    /** One parameter slider with its parameter and the follow-up of its value handler. */
    struct SliderBinding
    {
        juce::Slider* slider;
        juce::String parameterId;
        EditorActions::FollowUp followUp;
    };
    /** The 39 single-parameter sliders (all but the harmonic range) in handler-install order. */
    std::vector<SliderBinding> makeSliderBindings();

    /** A control the timer step sets from a parameter. */
    template <typename Control>
    struct Follower
    {
        Control* control;
        const juce::AudioParameterInt* parameter; // null when no parameter has the ID
    };
    /** The parameters the timer step reads, each found by its ID once: the processor's
        parameters are fixed for its lifetime, which outlasts the editor. */
    struct FollowedParameters
    {
        const juce::AudioParameterInt *bendSize, *modSizeMin, *modSizeMax, *muteNotes, *highPerformaceMode, *style;
        const juce::AudioParameterInt* velocity[kVelocitySliders];
        std::vector<Follower<juce::Slider>> sliders;      // the bindings but bendSize and velocity
        std::vector<Follower<juce::ComboBox>> comboBoxes; // picking, bendType, polyphony, sustainType
    };
    FollowedParameters makeFollowedParameters();

    void setUpLookAndFeel();
    void setUpComboBoxes();
    void setUpParameterSliders();
    void setUpButtonsAndWheels();
    void setStartValues();
    void setUpOverlays();
    void showPendingNotice();
    void decideDownloadPage();
    void installParameterSliderHandlers(juce::Slider& slider, const juce::String& parameterId,
                                        EditorActions::FollowUp followUp);
    void demoButtonClicked();
    /** Selects the ID in a combo box the editor follows and remembers what the box shows. */
    void selectInBox(juce::ComboBox& box, int id);
    /** The timer's selection: leaves alone a box that shows a choice whose handler has not
        run yet. JUCE hands a pop-up choice to onChange through an asynchronous notification,
        and a tick in between would otherwise put the old ID back before the handler reads it. */
    void followInBox(juce::ComboBox& box, int id);
    void updateVelocityHighlight();
    /** Puts the harmonic range's thumbs at the two limits without either pushing the other. */
    void showHarmonicRange(int lower, int upper);
    void applyLiveDisplay(bool animate);
    void handleAsyncUpdate() override;

    EditorActions actions;
    const std::vector<SliderBinding> sliderBindings;
    const FollowedParameters followed;

    // What each combo box showed when the editor last selected in it or handled a choice.
    std::map<const juce::ComboBox*, int> settledSelection;

    // Requests from the processor, applied on the message thread.
    std::atomic<int> pendingLiveDisplay { -1 };
    std::atomic<double> pendingSampleRate { -1.0 };
    std::atomic<bool> pendingDownloadRepaint { false };
    std::atomic<bool> pendingDownloadTextRefresh { false };
    std::atomic<bool> pendingDownloadClose { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TamselAudioProcessorEditor)
};
