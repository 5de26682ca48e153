#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

// Replaces target all or nothing: write fills a temporary file beside it, which then takes the
// target's place in one rename. On failure the target is left as it was, no temporary file
// remains, and the reason is in error.
bool replaceFileAtomically(const juce::File& target,
                           const std::function<bool(const juce::File&)>& write,
                           juce::String& error);

// Writes audio as a WAV file in that all-or-nothing way.
bool writeWavFile(const juce::File& target, const juce::AudioBuffer<float>& audio,
                  double sampleRate, int bitsPerSample, juce::String& error);
