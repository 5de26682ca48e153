#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// What the Linux build gives: the output of every render case, in the order of getRenderCases(),
// and the state blob saved with the first case's first values.
struct LinuxReference
{
    std::vector<juce::AudioBuffer<float>> renders;
    juce::MemoryBlock state;
};

bool writeLinuxReference(const juce::File& file, const LinuxReference& reference);

// An empty reference when the file is missing or not one that writeLinuxReference wrote.
LinuxReference readLinuxReference(const juce::File& file);
