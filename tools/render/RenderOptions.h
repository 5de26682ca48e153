#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One plug-in parameter set from the command line, in the parameter's own units.
struct ParameterSetting
{
    juce::String parameterName; // as the plug-in names it, e.g. "Punch"
    float value;
};

struct RenderOptions
{
    juce::File input;
    juce::File output;
    juce::File plugin; // empty: the installed bundle, else the one this build made
    juce::File plot;   // empty: no plot
    std::vector<ParameterSetting> settings;
    bool floatOutput = false; // 32-bit float WAV instead of the input's format
    bool help = false;        // print the usage and do nothing else
};

// The command line, without the program name. Returns an empty string when it is valid, else
// one line saying what is wrong.
juce::String parseRenderOptions(const juce::StringArray& arguments, RenderOptions& options);

// One line, for errors.
juce::String getRenderUsage();

// Every option with its range and unit, for --help.
juce::String getRenderHelp();
