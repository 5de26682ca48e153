#include "RenderOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
struct ParameterOption
{
    const char* flag;
    const char* parameterName;
    float minimum;
    float maximum;
};

// The plug-in's parameter ranges, checked here so that a bad value fails before any work.
constexpr ParameterOption parameterOptions[] = {{"--punch", "Punch", 0.0f, 100.0f},
                                                {"--speed", "Speed", 0.0f, 100.0f},
                                                {"--release", "Release", 5.0f, 300.0f},
                                                {"--input", "Input", -24.0f, 24.0f},
                                                {"--output", "Output", -24.0f, 24.0f}};

bool parseNumber(const juce::String& text, float& value)
{
    const auto utf8 = text.trim().toStdString();
    if (utf8.empty())
        return false;

    char* end = nullptr;
    const double parsed = std::strtod(utf8.c_str(), &end);
    if (end != utf8.c_str() + utf8.size() || !std::isfinite(parsed))
        return false;

    value = static_cast<float>(parsed);
    return true;
}
} // namespace

juce::String getRenderUsage()
{
    return "usage: ferrowick-render IN.wav OUT.wav [--punch P] [--speed S] [--release MS] "
           "[--input DB] [--output DB] [--plugin PATH] [--plot PNG]";
}

juce::String parseRenderOptions(const juce::StringArray& arguments, RenderOptions& options)
{
    juce::StringArray positional;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (!argument.startsWith("--"))
        {
            positional.add(argument);
            continue;
        }

        const auto* parameter =
            std::find_if(std::begin(parameterOptions), std::end(parameterOptions),
                         [&](const ParameterOption& option) { return argument == option.flag; });
        const bool takesPath = argument == "--plugin" || argument == "--plot";

        if (parameter == std::end(parameterOptions) && !takesPath)
            return "unknown option " + argument;

        if (i + 1 >= arguments.size())
            return argument + " needs a value";

        const auto& text = arguments[++i];

        if (takesPath)
        {
            (argument == "--plugin" ? options.plugin : options.plot) =
                juce::File::getCurrentWorkingDirectory().getChildFile(text);
            continue;
        }

        float value = 0.0f;
        if (!parseNumber(text, value) || value < parameter->minimum || value > parameter->maximum)
            return argument + " takes a number from " + juce::String(parameter->minimum) + " to " +
                   juce::String(parameter->maximum) + ", not \"" + text + "\"";

        options.settings.push_back({parameter->parameterName, value});
    }

    if (positional.size() != 2)
        return getRenderUsage();

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    options.input = cwd.getChildFile(positional[0]);
    options.output = cwd.getChildFile(positional[1]);
    return {};
}
