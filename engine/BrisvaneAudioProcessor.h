/*
 * Boosts the attacks in a signal: two envelope followers track one mono level, and the gain rises
 * where the fast one exceeds the scaled slow one. Audio enters through processBlock, which hands
 * non-empty blocks to processTransients, while parameter changes arrive through the listener base
 * and only retarget the smoothed values. prepareToPlay belongs before the first block, so that the
 * scratch buffers already have their size.
 */
#pragma once

#include "CachedDecibelGain.h"
#include "EnvelopeShaper.h"
#include "SmoothingLock.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <limits>

class BrisvaneAudioProcessor : public juce::AudioProcessor,
                               private juce::AudioProcessorValueTreeState::Listener
{
public:
    BrisvaneAudioProcessor();
    ~BrisvaneAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay(double newSampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;

    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState apvts;

private:
    friend struct BrisvaneAudioProcessorProbe; // lets the tests read the smoothing state

    void parameterChanged(const juce::String& parameterID, float newValue) override;

    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    void updateSmoothedParameters();
    void processTransients(juce::AudioBuffer<float>& buffer);
    // Call only with smoothingLock held: it takes two steps of smoothedRelease and does not lock
    // for itself.
    void updateEnvelopeTimes();
    void reserveScratchBuffers(int numChannels, int numSamples);

    // Sets only the length of the parameter ramps; the followers keep a rate of their own.
    float sampleRate = 44100.0f;

    juce::LinearSmoothedValue<float> smoothedPunch{0.0f};
    juce::LinearSmoothedValue<float> smoothedSpeed{0.0f};
    juce::LinearSmoothedValue<float> smoothedRelease{5.0f};
    juce::LinearSmoothedValue<float> smoothedInputGain{0.0f};
    juce::LinearSmoothedValue<float> smoothedOutputGain{0.0f};

    // Both get the same detector sample. The fast one has no attack time and the slow one 20 ms,
    // so they part at an onset.
    EnvelopeShaper fastEnvelope;
    EnvelopeShaper2 slowEnvelope;

    // The last two names mislead: fastEnvelopeBuffer carries the rectified detector signal and
    // slowEnvelopeBuffer the gain factors, as the envelopes themselves are used up sample by
    // sample.
    juce::AudioBuffer<float> wetBuffer;
    juce::AudioBuffer<float> dryBuffer;
    juce::AudioBuffer<float> fastEnvelopeBuffer;
    juce::AudioBuffer<float> slowEnvelopeBuffer;

    // Held by every reader and writer of the five smoothed values above.
    SmoothingLock smoothingLock;

    // What the block process last computed from the smoothed values, so that values at rest
    // cost no power or exponential functions.
    CachedDecibelGain inputGain, speedGain, punchGain, outputGain;
    bool attackTimesSet = false;
    // NaN equals nothing, not even itself, so the first block always sets both release times.
    float slowReleaseMsApplied = std::numeric_limits<float>::quiet_NaN();
    float fastReleaseMsApplied = std::numeric_limits<float>::quiet_NaN();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BrisvaneAudioProcessor)
};
