#pragma once

#include <juce_core/juce_core.h>

/** The server address with its trailing slashes dropped, ready for a "/page.php" to follow. */
inline juce::String serverBaseAddress(juce::String address)
{
    while (address.endsWithChar('/'))
        address = address.dropLastCharacters(1);
    return address;
}
