/*
 * Finds the plug-in bundle and loads a new instance of it at 44.1 kHz with 512-sample blocks,
 * handing ownership to the caller.
 */
#include "HostedFerrowick.h"

#include "Vst3Bundle.h"

#include <gtest/gtest.h>

juce::File getFerrowickBundle()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable("FERROWICK_VST3", {});
    return juce::File(fromEnvironment.isNotEmpty() ? fromEnvironment
                                                   : juce::String(FERROWICK_VST3_BUNDLE));
}

std::unique_ptr<juce::AudioPluginInstance> createHostedFerrowick()
{
    Vst3Bundle bundle{getFerrowickBundle()};
    juce::String error;
    auto instance = bundle.createInstance(44100.0, 512, error);

    // ADD_FAILURE does not end the test, so the caller still has to check for null.
    if (instance == nullptr)
        ADD_FAILURE() << error;

    return instance;
}
