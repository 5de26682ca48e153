#include "BrisvaneAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// Scoped hold of the smoothing lock on the audio thread.
class AudioThreadSmoothingGuard
{
public:
    explicit AudioThreadSmoothingGuard(SmoothingLock& l) : lock(l) { lock.lockOnAudioThread(); }
    ~AudioThreadSmoothingGuard() { lock.unlock(); }
    AudioThreadSmoothingGuard(const AudioThreadSmoothingGuard&) = delete;
    AudioThreadSmoothingGuard& operator=(const AudioThreadSmoothingGuard&) = delete;

private:
    SmoothingLock& lock;
};
} // namespace

void BrisvaneAudioProcessor::reserveScratchBuffers(int numChannels, int numSamples)
{
    numChannels = std::max(numChannels, 1);
    numSamples = std::max(numSamples, 1);

    // Only ever grows, so blocks up to the prepared length never allocate on the audio thread.
    if (numChannels > dryBuffer.getNumChannels() || numSamples > dryBuffer.getNumSamples())
    {
        numChannels = std::max(numChannels, dryBuffer.getNumChannels());
        numSamples = std::max(numSamples, dryBuffer.getNumSamples());
        dryBuffer.setSize(numChannels, numSamples);
        wetBuffer.setSize(numChannels, numSamples);
    }

    if (numSamples > fastEnvelopeBuffer.getNumSamples())
    {
        fastEnvelopeBuffer.setSize(1, numSamples);
        slowEnvelopeBuffer.setSize(1, numSamples);
    }
}

void BrisvaneAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int numSamples = buffer.getNumSamples();
    const int numInputs = getTotalNumInputChannels();
    const int numOutputs = getTotalNumOutputChannels();

    for (int channel = numInputs; channel < numOutputs; ++channel)
        buffer.clear(channel, 0, numSamples);

    // An empty block steps no smoothed value and leaves the followers alone.
    if (numSamples < 1)
        return;

    juce::AudioBuffer<float> block{buffer.getArrayOfWritePointers(), numOutputs, 0, numSamples};
    processTransients(block);
}

void BrisvaneAudioProcessor::updateEnvelopeTimes()
{
    // The slow follower takes the first release step of the block, the fast one the second.
    const float slowReleaseMs = smoothedRelease.getNextValue();
    const float fastReleaseMs = smoothedRelease.getNextValue();

    // Every setter recomputes both coefficients from the stored times, so the attack times,
    // which never change, need setting only once, and a release at rest not at all: that
    // spares the exponentials without changing a coefficient.
    if (!attackTimesSet)
    {
        slowEnvelope.setAttackTime(20.0f);
        fastEnvelope.setAttackTime(0.0f);
        attackTimesSet = true;
    }

    if (!(slowReleaseMs == slowReleaseMsApplied))
    {
        slowEnvelope.setReleaseTime(slowReleaseMs);
        slowReleaseMsApplied = slowReleaseMs;
    }

    if (!(fastReleaseMs == fastReleaseMsApplied))
    {
        fastEnvelope.setReleaseTime(fastReleaseMs);
        fastReleaseMsApplied = fastReleaseMs;
    }
}

void BrisvaneAudioProcessor::processTransients(juce::AudioBuffer<float>& buffer)
{
    const int numSamples = buffer.getNumSamples();
    const int numInputs = getTotalNumInputChannels();
    const int numOutputs = getTotalNumOutputChannels();

    // The block's steps of the smoothed values, taken together so that the lock is held only
    // for them and not across the sample loops.
    float inputDb, speedPercent, punchPercent, outputDb;
    {
        const AudioThreadSmoothingGuard smoothingGuard{smoothingLock};
        inputDb = smoothedInputGain.getNextValue();
        updateEnvelopeTimes();
        speedPercent = smoothedSpeed.getNextValue();
        punchPercent = smoothedPunch.getNextValue();
        outputDb = smoothedOutputGain.getNextValue();
    }

    // The input gain runs under the host's floating-point mode, before the denormal guard.
    buffer.applyGain(inputGain.toGain(inputDb));

    const juce::ScopedNoDenormals noDenormals;

    for (int channel = numInputs; channel < numOutputs; ++channel)
        buffer.clear(channel, 0, numSamples);

    reserveScratchBuffers(numInputs, numSamples);

    // Mono detector: the rectified mean of the first two channels, or the first alone.
    float* detector = fastEnvelopeBuffer.getWritePointer(0);
    const float* left = buffer.getReadPointer(0);

    if (numInputs >= 2)
    {
        const float* right = buffer.getReadPointer(1);
        for (int i = 0; i < numSamples; ++i)
            detector[i] = std::abs((right[i] + left[i]) * 0.5f);
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
            detector[i] = std::abs(left[i]);
    }

    const float speed = speedGain.toGain(speedPercent / 100.0f * 6.0f);
    const float punch = punchGain.toGain(punchPercent / 100.0f * 16.0f);

    // One pass runs both followers and turns their difference d into the gain factor 2^d, so
    // that the followers' serial chains overlap the power function. The slow envelope is used
    // up sample by sample, which leaves its buffer free to carry the factors.
    AudioDevEffect& fast = fastEnvelope;
    AudioDevEffect& slow = slowEnvelope;
    float* powerOfD = slowEnvelopeBuffer.getWritePointer(0);

    for (int i = 0; i < numSamples; ++i)
    {
        float fastLevel = detector[i];
        float slowLevel = detector[i];
        fast.processSample(fastLevel);
        slow.processSample(slowLevel);

        float difference = fastLevel - slowLevel * speed;
        if (difference < 0.0f)
            difference = 0.0f;

        const float d = difference * punch;
        // 2^0 is exactly 1; no transient is the common case.
        powerOfD[i] = d == 0.0f ? 1.0f : std::pow(2.0f, d);
    }

    // Gain law, the same d for every channel: dry x plus the added 2 (x 2^d - x).
    for (int channel = 0; channel < numInputs; ++channel)
    {
        float* samples = buffer.getWritePointer(channel);
        float* wet = wetBuffer.getWritePointer(channel);
        float* dry = dryBuffer.getWritePointer(channel);

        for (int i = 0; i < numSamples; ++i)
        {
            const float x = samples[i];
            wet[i] = ((powerOfD[i] * x) - x) * 2.0f;
            dry[i] = x;
            samples[i] = wet[i] + dry[i];
        }
    }

    buffer.applyGain(outputGain.toGain(outputDb));
}
