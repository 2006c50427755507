#pragma once

#include <juce_core/juce_core.h>

/** The pages and installed files the editor opens, as the build configured them. */
namespace LinkSettings
{
juce::String distributorHome();
juce::String productPage();
juce::String downloadPage();
juce::String makerHome();
/** The maker's terms and conditions, below its home page. */
juce::String termsPage();
juce::String manualPath();
juce::String standaloneApplicationPath();
} // namespace LinkSettings
