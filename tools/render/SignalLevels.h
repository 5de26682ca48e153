#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

// Peak, crest factor and samples past full scale over every channel of a signal, for the render
// summary.
struct SignalLevels
{
    float peak = 0.0f;
    float rms = 0.0f;
    int samplesPastFullScale = 0; // what an integer WAV clips

    static SignalLevels measure(const juce::AudioBuffer<float>& audio)
    {
        SignalLevels levels;
        double sumOfSquares = 0.0;

        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        {
            levels.peak =
                std::max(levels.peak, audio.getMagnitude(channel, 0, audio.getNumSamples()));
            const float* samples = audio.getReadPointer(channel);
            for (int i = 0; i < audio.getNumSamples(); ++i)
            {
                sumOfSquares += static_cast<double>(samples[i]) * samples[i];
                if (std::abs(samples[i]) > 1.0f)
                    ++levels.samplesPastFullScale;
            }
        }

        const auto count = static_cast<double>(audio.getNumChannels()) * audio.getNumSamples();
        levels.rms = count > 0 ? static_cast<float>(std::sqrt(sumOfSquares / count)) : 0.0f;
        return levels;
    }

    // How far a gain after the shaping must come down for the peak to reach full scale at most,
    // rounded up to the 0.01 dB steps of the output gain. The extra 0.0001 dB keeps the peak
    // below full scale after the plug-in's single-precision gain arithmetic.
    float getDecibelsAboveFullScale() const
    {
        const double above = 20.0 * std::log10(static_cast<double>(peak));
        return static_cast<float>(std::ceil((above + 0.0001) * 100.0) / 100.0);
    }

    juce::String peakText() const
    {
        return peak > 0.0f
                   ? juce::String(juce::Decibels::gainToDecibels(peak, -1000.0f), 2) + " dBFS"
                   : juce::String("-inf dBFS");
    }

    juce::String crestText() const
    {
        return rms > 0.0f ? juce::String(juce::Decibels::gainToDecibels(peak / rms), 2) + " dB"
                          : juce::String("n/a");
    }
};
