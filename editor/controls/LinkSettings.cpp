/*
 * Returns the addresses and installed paths that the build supplies as macros, each as a
 * juce::String. termsPage is derived from the maker's home address.
 */
#include "editor/controls/LinkSettings.h"

#include "LinkAddresses.h"

namespace LinkSettings
{
juce::String distributorHome()
{
    return TAMSEL_DISTRIBUTOR_URL;
}
juce::String productPage()
{
    return TAMSEL_PRODUCT_URL;
}
juce::String downloadPage()
{
    return TAMSEL_DOWNLOAD_PAGE_URL;
}
juce::String makerHome()
{
    return TAMSEL_MAKER_URL;
}

juce::String termsPage()
{
    const auto home = makerHome();
    // An empty home address gives an empty terms page, not a bare "/terms_conditions/".
    if (home.isEmpty())
        return {};
    // Trailing slashes are dropped first, so "home/" and "home//" both become
    // "home/terms_conditions/".
    return home.trimCharactersAtEnd("/") + "/terms_conditions/";
}

juce::String manualPath()
{
    return TAMSEL_MANUAL_PATH;
}
juce::String standaloneApplicationPath()
{
    return TAMSEL_STANDALONE_APP_PATH;
}
} // namespace LinkSettings
