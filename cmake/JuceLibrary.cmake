# JUCE's modules, compiled once into one static library that re-exports their
# include paths and configuration to everything that links it.
find_package(JUCE 7.0.5 CONFIG REQUIRED)

add_library(tamsel_juce STATIC)
target_link_libraries(tamsel_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_audio_basics
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_audio_utils
        juce::juce_dsp
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags
        juce::pkgconfig_JUCE_CURL_LINUX_DEPS
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

find_package(ZLIB REQUIRED)
target_link_libraries(tamsel_juce PUBLIC ZLIB::ZLIB)

target_compile_definitions(tamsel_juce
    PUBLIC
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_USE_CURL=1
        JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_USE_MP3AUDIOFORMAT=0
        JUCE_PLUGINHOST_VST3=0
        JUCE_PLUGINHOST_LADSPA=0
        JUCE_PLUGINHOST_LV2=0
        JUCE_STANDALONE_APPLICATION=1
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_ALSA=1
        JUCE_JACK=1
        "JUCE_JACK_CLIENT_NAME=\"SORVANE Tamsel\""
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    INTERFACE
        $<TARGET_PROPERTY:tamsel_juce,COMPILE_DEFINITIONS>)

target_include_directories(tamsel_juce
    INTERFACE $<TARGET_PROPERTY:tamsel_juce,INCLUDE_DIRECTORIES>)

set_target_properties(tamsel_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)
