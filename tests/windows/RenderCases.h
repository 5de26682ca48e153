#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

// Fixed renders that the Linux build writes down and the Windows module has to reproduce.
struct RenderCase
{
    const char* name;
    double sampleRate;
    int numChannels;
    // Normalised punch, speed, release, input and output: set before playback, then halfway.
    std::array<float, 5> firstValues;
    std::array<float, 5> laterValues;
};

const std::vector<RenderCase>& getRenderCases();

// Sets punch, speed, release, input and output, in that order, to normalised values as a host does.
void setRenderValues(juce::AudioProcessor& processor, const std::array<float, 5>& values);

// The case's input: one second of hits over a low tone. Only exact float arithmetic goes into it,
// no library maths, so every platform builds the same samples.
juce::AudioBuffer<float> makeRenderInput(const RenderCase& renderCase);

// Runs the case's input through the processor (a fresh instance: loaded, or in process) in blocks
// of varying length, moving the parameters halfway, and returns the output.
juce::AudioBuffer<float> runRenderCase(juce::AudioProcessor& processor,
                                       const RenderCase& renderCase);
