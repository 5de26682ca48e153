#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The bundle under test: $FERROWICK_VST3 when set, else the one this build produced.
juce::File getFerrowickBundle();

// A new instance loaded from that bundle through JUCE's VST3 hosting; reports the reason as a
// test failure and returns nullptr when loading fails.
std::unique_ptr<juce::AudioPluginInstance> createHostedFerrowick();
