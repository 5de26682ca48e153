/*
 * Defines the parameter IDs and display names; saved states store values under the IDs, so a
 * changed ID loses its stored value.
 */
#include "ParameterIDs.h"

const juce::String punchParamID{"punch"};
const juce::String punchParamName{"Punch"};
const juce::String speedParamID{"speed"};
const juce::String speedParamName{"Speed"};
const juce::String releaseParamID{"release"};
const juce::String releaseParamName{"Release"};
const juce::String inputParamID{"input"};
const juce::String inputParamName{"Input"};
const juce::String outputParamID{"output"};
const juce::String outputParamName{"Output"};
