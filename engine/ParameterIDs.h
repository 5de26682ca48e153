#pragma once

#include <juce_core/juce_core.h>

// Parameter IDs and display names, shared by the engine and the editor.
extern const juce::String punchParamID;
extern const juce::String punchParamName;
extern const juce::String speedParamID;
extern const juce::String speedParamName;
extern const juce::String releaseParamID;
extern const juce::String releaseParamName;
extern const juce::String inputParamID;
extern const juce::String inputParamName;
extern const juce::String outputParamID;
extern const juce::String outputParamName;
