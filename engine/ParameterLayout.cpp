/*
 * Builds the five parameters that the constructor hands to the tree, with punch and speed in
 * percent, release in milliseconds and the gains in decibels.
 */
#include "BrisvaneAudioProcessor.h"

#include "ParameterIDs.h"

juce::AudioProcessorValueTreeState::ParameterLayout BrisvaneAudioProcessor::createParameterLayout()
{
    auto makeParameter = [](const juce::String& id, const juce::String& name, float start,
                            float end, float interval, float defaultValue)
    {
        // Skew 1 keeps the mapping linear, and values snap to the interval: for release, a
        // normalised 0.5 gives 152.5, which becomes 153 ms.
        return std::make_unique<juce::AudioParameterFloat>(
            juce::ParameterID{id, 1}, name,
            juce::NormalisableRange<float>{start, end, interval, 1.0f}, defaultValue,
            juce::AudioParameterFloatAttributes{});
    };

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;
    parameters.push_back(makeParameter(punchParamID, punchParamName, 0.0f, 100.0f, 0.01f, 0.0f));
    parameters.push_back(makeParameter(speedParamID, speedParamName, 0.0f, 100.0f, 0.01f, 0.0f));
    // The default matches the 5 ms from which smoothedRelease starts.
    parameters.push_back(makeParameter(releaseParamID, releaseParamName, 5.0f, 300.0f, 1.0f, 5.0f));
    parameters.push_back(makeParameter(inputParamID, inputParamName, -24.0f, 24.0f, 0.01f, 0.0f));
    parameters.push_back(makeParameter(outputParamID, outputParamName, -24.0f, 24.0f, 0.01f, 0.0f));

    return {parameters.begin(), parameters.end()};
}
