/*
 * Turns the render command's arguments into a RenderOptions and builds the usage and help texts.
 * One table of parameter options drives both the parsing and the help, so a flag, range or unit
 * changed there changes in both. The parser walks the arguments once, takes bare ones as file
 * names, fills the options as it goes and stops at the first mistake with its message. After an
 * error the options may therefore be partly filled.
 */
#include "RenderOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
struct ParameterOption
{
    const char* flag;
    const char* placeholder;
    const char* parameterName;
    float minimum;
    float maximum;
    float defaultValue;
    const char* unit;
    const char* meaning;
};

// The plug-in's parameter ranges, checked here so that a bad value fails before any work.
constexpr ParameterOption parameterOptions[] = {
    {"--punch", "P", "Punch", 0.0f, 100.0f, 0.0f, "%", "how much attacks are raised"},
    {"--speed", "S", "Speed", 0.0f, 100.0f, 0.0f, "%", "higher leaves only sharper attacks"},
    {"--release", "MS", "Release", 5.0f, 300.0f, 5.0f, "ms", "release of both envelope followers"},
    {"--input", "DB", "Input", -24.0f, 24.0f, 0.0f, "dB",
     "gain before the shaping, which it also changes"},
    {"--output", "DB", "Output", -24.0f, 24.0f, 0.0f, "dB", "gain after the shaping"}};

// Leaves value untouched when it returns false. strtod stops at the first character it cannot use,
// so "5x" leaves end one short of the text's end and is refused. It also accepts "nan", which
// would slip through both range comparisons of the caller, hence the isfinite test.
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

// Written out by hand, so unlike the help it does not follow the table when a parameter is added.
juce::String getRenderUsage()
{
    return "usage: ferrowick-render IN.wav OUT.wav [--punch P] [--speed S] [--release MS] "
           "[--input DB] [--output DB] [--float] [--plot PNG] [--plugin PATH] [--help]";
}

juce::String getRenderHelp()
{
    // Pads the option to 16 characters, so "--release MS" with its 12 gets 4 spaces. An empty
    // option gives a continuation line under the meanings.
    const auto line = [](const juce::String& option, const juce::String& meaning)
    { return "  " + option.paddedRight(' ', 16) + meaning + "\n"; };

    juce::String help =
        "usage: ferrowick-render IN.wav OUT.wav [options]\n\n"
        "Renders a mono or stereo WAV file through the Ferrowick plug-in, writes the result\n"
        "in the input's format and prints the peak and crest factor before and after.\n\n"
        "options:\n";

    for (const auto& option : parameterOptions)
        help += line(juce::String(option.flag) + " " + option.placeholder,
                     juce::String(option.meaning) + ": " + juce::String(option.minimum) + " to " +
                         juce::String(option.maximum) + " " + option.unit + " (default " +
                         juce::String(option.defaultValue) + ")");

    return help + line("--float", "write 32-bit float WAV, which keeps samples past full scale") +
           line("", "(an integer WAV clips them, and a warning says how many)") +
           line("--plot PNG", "also draw the input and output waveforms into PNG") +
           line("--plugin PATH", "the Ferrowick.vst3 bundle to load (default: ~/.vst3/") +
           line("", "Ferrowick.vst3, else the one this build made)") +
           line("--help", "print this and exit");
}

juce::String parseRenderOptions(const juce::StringArray& arguments, RenderOptions& options)
{
    // Returns as valid with input and output still unset, so the caller has to test help before
    // using them.
    if (arguments.contains("--help"))
    {
        options.help = true;
        return {};
    }

    juce::StringArray positional;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        // A single dash does not mark an option: "-3" on its own counts as a file name.
        if (!argument.startsWith("--"))
        {
            positional.add(argument);
            continue;
        }

        if (argument == "--float")
        {
            options.floatOutput = true;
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

        // Taken whatever it looks like, which lets "--output -3" carry a negative number.
        const auto& text = arguments[++i];

        if (takesPath)
        {
            (argument == "--plugin" ? options.plugin : options.plot) =
                juce::File::getCurrentWorkingDirectory().getChildFile(text);
            continue;
        }

        float value = 0.0f;
        // The bounds themselves pass: --punch accepts 100 and refuses 101.
        if (!parseNumber(text, value) || value < parameter->minimum || value > parameter->maximum)
            return argument + " takes a number from " + juce::String(parameter->minimum) + " to " +
                   juce::String(parameter->maximum) + ", not \"" + text + "\"";

        // A repeated flag adds a second entry, in command-line order.
        options.settings.push_back({parameter->parameterName, value});
    }

    if (positional.size() != 2)
        return getRenderUsage();

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    options.input = cwd.getChildFile(positional[0]);
    options.output = cwd.getChildFile(positional[1]);
    return {};
}
