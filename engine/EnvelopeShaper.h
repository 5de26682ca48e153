#pragma once

#include "AudioDevEffect.h"

#include <cmath>

// One-pole envelope follower: rises towards a higher input with the attack time constant and falls
// towards a lower or equal one with the release time constant. The rate stays at 44100 Hz unless
// setSampleRate is called; the processor never calls it, and saved mixes depend on that sound.
//
// The fast and the slow follower are two distinct classes with one body, hence the tag parameter.
template <int tag>
class EnvelopeFollower final : public AudioDevEffect
{
public:
    void setSampleRate(float newSampleRate) override
    {
        sampleRate = newSampleRate;
        updateCoefficients();
    }

    void setAttackTime(float newAttackMs)
    {
        attackMs = newAttackMs;
        updateCoefficients();
    }

    void setReleaseTime(float newReleaseMs)
    {
        releaseMs = newReleaseMs;
        updateCoefficients();
    }

    void processSample(float& sample) override
    {
        const float input = sample;

        // A non-finite sample would leave the level infinite or NaN for good, and with it every
        // later sample; it is skipped instead and receives the level.
        if (!std::isfinite(input))
        {
            sample = envelopeLevel;
            return;
        }

        if (input > envelopeLevel)
            envelopeLevel = (input - envelopeLevel) * attackCoefficient + envelopeLevel;
        else if (envelopeLevel >= input)
            envelopeLevel = (input - envelopeLevel) * releaseCoefficient + envelopeLevel;

        sample = envelopeLevel;
    }

    void updateCoefficients()
    {
        attackCoefficient = coefficientFor(attackMs);
        releaseCoefficient = coefficientFor(releaseMs);
    }

    float getLevel() const { return envelopeLevel; }
    float getAttackCoefficient() const { return attackCoefficient; }
    float getReleaseCoefficient() const { return releaseCoefficient; }

private:
    // Fraction of the gap to the input that one sample closes; 1 follows the input at once.
    float coefficientFor(float timeMs) const
    {
        if (timeMs <= 0.0f || sampleRate <= 0.0f)
            return 1.0f;

        const float timeConstantInSamples = (timeMs * 0.001f) * sampleRate;
        return 1.0f - std::exp(-1.0f / timeConstantInSamples);
    }

    float envelopeLevel = 0.0f;
    float sampleRate = 44100.0f;
    float attackMs = 0.0f;
    float releaseMs = 0.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
};

using EnvelopeShaper = EnvelopeFollower<1>;
using EnvelopeShaper2 = EnvelopeFollower<2>;
