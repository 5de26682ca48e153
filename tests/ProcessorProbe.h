/*
 * Gives the tests references straight into a processor's smoothed values, envelope followers and
 * buffers, so what they read is live state and not a copy. Parameter changes go in through
 * setParameter, and their effect on the ramps is then read back through the probe.
 */
#pragma once

#include "BrisvaneAudioProcessor.h"

// Read access to the processor's smoothing and follower state, for the tests only.
struct BrisvaneAudioProcessorProbe
{
    // Keeps a reference, so the processor must outlive the probe.
    explicit BrisvaneAudioProcessorProbe(BrisvaneAudioProcessor& p) : processor(p) {}

    // The reference is mutable: stepping the value through it advances the processor's own ramp.
    juce::LinearSmoothedValue<float>& punch() { return processor.smoothedPunch; }
    juce::LinearSmoothedValue<float>& speed() { return processor.smoothedSpeed; }
    juce::LinearSmoothedValue<float>& release() { return processor.smoothedRelease; }
    juce::LinearSmoothedValue<float>& input() { return processor.smoothedInputGain; }
    juce::LinearSmoothedValue<float>& output() { return processor.smoothedOutputGain; }

    float sampleRate() const { return processor.sampleRate; }
    const EnvelopeShaper& fast() const { return processor.fastEnvelope; }
    const EnvelopeShaper2& slow() const { return processor.slowEnvelope; }
    const juce::AudioBuffer<float>& wet() const { return processor.wetBuffer; }
    const juce::AudioBuffer<float>& dry() const { return processor.dryBuffer; }
    const juce::AudioBuffer<float>& fastBuffer() const { return processor.fastEnvelopeBuffer; }
    const juce::AudioBuffer<float>& slowBuffer() const { return processor.slowEnvelopeBuffer; }

    // Calls the listener callback directly, bypassing the parameter tree, so a test can pass an id
    // that names no parameter.
    void parameterChanged(const juce::String& id, float value)
    {
        processor.parameterChanged(id, value);
    }

    BrisvaneAudioProcessor& processor;
};

// Sets a parameter in its own units, the way a host or the editor would.
inline void setParameter(BrisvaneAudioProcessor& p, const juce::String& id, float value)
{
    // The id must name an existing parameter, because the pointer is used unchecked.
    auto* parameter = p.apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}
