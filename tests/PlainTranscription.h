/*
 * Shapes transients: a fast and a slow follower track the same mono detector, and where the fast
 * one is ahead, the lead sets a gain for all input channels. prepare() comes first, then
 * setTargets() for the parameter values, then process() for each block. The smoothed values and
 * follower levels carry over between blocks, while the four buffers are refilled in each block
 * that has samples.
 */
#pragma once

#include "EnvelopeShaper.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

// The block process written out step by step the plain way: scratch buffers resized and copied
// in every block, and one power function per channel and sample. The tests hold the processor
// to its output bit for bit; the benchmark measures the processor against it.
class PlainTranscription
{
public:
    void prepare(double rate)
    {
        const auto sampleRate = static_cast<float>(rate);
        if (sampleRate <= 0.0f)
            return;

        punch.setTargetValue(0.0f);
        speed.setTargetValue(0.0f);
        release.setTargetValue(5.0f);
        input.setTargetValue(0.0f);
        output.setTargetValue(0.0f);
        // reset() jumps to the target just set and drops any ramp, so targets from an earlier
        // setTargets() are lost. Later changes ramp over 1 ms, 44 steps at 44100 Hz.
        for (auto* value : {&punch, &speed, &release, &input, &output})
            value->reset(sampleRate, 0.001f);
    }

    // What a parameter change does: every target refreshed from the parameters' values.
    void setTargets(float newPunch, float newSpeed, float newRelease, float newInput,
                    float newOutput)
    {
        punch.setTargetValue(newPunch);
        speed.setTargetValue(newSpeed);
        release.setTargetValue(newRelease);
        input.setTargetValue(newInput);
        output.setTargetValue(newOutput);
    }

    void process(juce::AudioBuffer<float>& buffer, int numInputs, int numOutputs)
    {
        const int n = buffer.getNumSamples();
        for (int c = numInputs; c < numOutputs; ++c)
            buffer.clear(c, 0, n);
        // Leaving before any getNextValue() keeps an empty block from advancing the ramps.
        if (n == 0)
            return;

        buffer.applyGain(juce::Decibels::decibelsToGain(input.getNextValue()));
        const juce::ScopedNoDenormals noDenormals;
        for (int c = numInputs; c < numOutputs; ++c)
            buffer.clear(c, 0, n);

        dryBuffer.setSize(numInputs, n);
        wetBuffer.setSize(numInputs, n);
        fastEnvelopeBuffer.makeCopyOf(buffer);

        // Smoothed values advance per call, not per sample, and release is read twice a block.
        // Going from 5 to 93 in 44 steps, the slow follower first gets 7 and the fast one 9, so
        // the order of these reads matters.
        slowEnvelope.setAttackTime(20.0f);
        slowEnvelope.setReleaseTime(release.getNextValue());
        fastEnvelope.setAttackTime(0.0f);
        fastEnvelope.setReleaseTime(release.getNextValue());

        float* detector = fastEnvelopeBuffer.getWritePointer(0);
        // Averaging comes before abs(), so opposite signs cancel: 0.8 and -0.4 give 0.2.
        if (numInputs >= 2)
            for (int i = 0; i < n; ++i)
                detector[i] = (buffer.getSample(1, i) + detector[i]) * 0.5f;
        for (int i = 0; i < n; ++i)
            detector[i] = std::abs(detector[i]);

        // Keeps channel 0, the finished detector, and drops the rest before the copy.
        fastEnvelopeBuffer.setSize(1, n, true, true, true);
        slowEnvelopeBuffer.makeCopyOf(fastEnvelopeBuffer);

        AudioDevEffect& fast = fastEnvelope;
        AudioDevEffect& slow = slowEnvelope;
        float* fastLevels = fastEnvelopeBuffer.getWritePointer(0);
        float* slowLevels = slowEnvelopeBuffer.getWritePointer(0);
        for (int i = 0; i < n; ++i)
        {
            fast.processSample(fastLevels[i]);
            slow.processSample(slowLevels[i]);
        }

        // Speed 100 raises the slow level by 6 dB, about double, which shortens the fast one's
        // lead.
        slowEnvelopeBuffer.applyGain(
            juce::Decibels::decibelsToGain(speed.getNextValue() / 100.0f * 6.0f));

        for (int i = 0; i < n; ++i)
        {
            fastLevels[i] = fastLevels[i] - slowLevels[i];
            if (fastLevels[i] < 0.0f)
                fastLevels[i] = 0.0f;
        }

        // Punch 0 is a gain of 1, not 0, so a lead still shapes the sound.
        fastEnvelopeBuffer.applyGain(
            juce::Decibels::decibelsToGain(punch.getNextValue() / 100.0f * 16.0f));

        for (int c = 0; c < numInputs; ++c)
            for (int i = 0; i < n; ++i)
            {
                const float x = buffer.getSample(c, i);
                const float p = std::pow(2.0f, fastLevels[i]);
                // A lead of 0.5 gives p = 1.414 and a wet part of 0.828x, so 1.828x in the sum; no
                // lead gives x unchanged. Regrouping this as (2p - 1)x would round differently and
                // break the bit-for-bit comparison.
                wetBuffer.setSample(c, i, ((p * x) - x) * 2.0f);
                dryBuffer.setSample(c, i, x);
            }

        for (int c = 0; c < numInputs; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample(c, i, wetBuffer.getSample(c, i) + dryBuffer.getSample(c, i));

        buffer.applyGain(juce::Decibels::decibelsToGain(output.getNextValue()));
    }

private:
    juce::LinearSmoothedValue<float> punch{0.0f}, speed{0.0f}, release{5.0f}, input{0.0f},
        output{0.0f};
    EnvelopeShaper fastEnvelope;
    EnvelopeShaper2 slowEnvelope;
    juce::AudioBuffer<float> wetBuffer, dryBuffer, fastEnvelopeBuffer, slowEnvelopeBuffer;
};
