#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A decibel value's linear gain, recomputed only when the value changes: smoothed values rest
// far more often than they ramp, and each conversion costs a power function.
class CachedDecibelGain
{
public:
    float toGain(float decibels)
    {
        if (!(decibels == lastDecibels))
        {
            lastDecibels = decibels;
            gain = juce::Decibels::decibelsToGain(decibels);
        }
        return gain;
    }

private:
    float lastDecibels = 0.0f;
    float gain = 1.0f;
};
