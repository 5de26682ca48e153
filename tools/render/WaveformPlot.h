#pragma once

#include <juce_graphics/juce_graphics.h>
#include <juce_audio_basics/juce_audio_basics.h>

// The input above the output on one amplitude scale, so that raised attacks stand out.
juce::Image drawWaveformPlot(const juce::AudioBuffer<float>& input,
                             const juce::AudioBuffer<float>& output, const juce::String& inputLabel,
                             const juce::String& outputLabel);
