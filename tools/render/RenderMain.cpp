// ferrowick-render: runs a WAV file through the Ferrowick VST3 module offline, the way a host
// would, and writes the result in the input's format.
#include "RenderOptions.h"
#include "SignalLevels.h"
#include "Vst3Bundle.h"
#include "WavFileWriting.h"
#include "WaveformPlot.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
constexpr int blockSize = 512;

struct RenderFailure
{
    juce::String message;
};

juce::File getDefaultPlugin()
{
    const auto installed = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                               .getChildFile(".vst3")
                               .getChildFile("Ferrowick.vst3");
    return installed.isDirectory() ? installed : juce::File(FERROWICK_BUILD_VST3);
}

struct WavInput
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
    int bitsPerSample = 0;
};

WavInput readWav(const juce::File& file)
{
    if (!file.existsAsFile())
        throw RenderFailure{"cannot read " + file.getFullPathName() + ": no such file"};

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(file.createInputStream().release(), true));
    if (reader == nullptr)
        throw RenderFailure{file.getFullPathName() + " is not a WAV file"};

    const auto channels = static_cast<int>(reader->numChannels);
    if (channels != 1 && channels != 2)
        throw RenderFailure{file.getFullPathName() + " has " + juce::String(channels) +
                            " channels; only mono and stereo files can be rendered"};

    if (reader->lengthInSamples > std::numeric_limits<int>::max())
        throw RenderFailure{file.getFullPathName() + " is too long to render"};

    WavInput input;
    input.sampleRate = reader->sampleRate;
    input.bitsPerSample = static_cast<int>(reader->bitsPerSample);
    input.audio.setSize(channels, static_cast<int>(reader->lengthInSamples));
    if (!reader->read(&input.audio, 0, input.audio.getNumSamples(), 0, true, true))
        throw RenderFailure{"cannot read the audio of " + file.getFullPathName()};

    return input;
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin(const RenderOptions& options,
                                                      const WavInput& input)
{
    Vst3Bundle bundle{options.plugin == juce::File() ? getDefaultPlugin() : options.plugin};
    juce::String error;
    auto plugin = bundle.createInstance(input.sampleRate, blockSize, error);
    if (plugin == nullptr)
        throw RenderFailure{error};

    const auto set = input.audio.getNumChannels() == 1 ? juce::AudioChannelSet::mono()
                                                       : juce::AudioChannelSet::stereo();
    if (!plugin->setBusesLayout({{set}, {set}}))
        throw RenderFailure{"the plug-in refuses " + set.getDescription() + " audio"};

    // The plug-in converts each value from its own units, as it does for text typed by a user.
    for (const auto& setting : options.settings)
    {
        auto& parameters = plugin->getParameters();
        const auto* found =
            std::find_if(parameters.begin(), parameters.end(),
                         [&](const juce::AudioProcessorParameter* parameter)
                         { return parameter->getName(100) == setting.parameterName; });
        if (found == parameters.end())
            throw RenderFailure{"the plug-in has no parameter " + setting.parameterName};

        (*found)->setValueNotifyingHost((*found)->getValueForText(juce::String(setting.value)));
    }

    return plugin;
}

// After prepareToPlay the plug-in ramps each parameter in from its default, one step per block,
// over at most 1 ms worth of steps at the host's rate. A host runs it on silence from the moment
// it is inserted, so those ramps are over before playback starts; do the same here, so that the
// whole file is shaped at the settings asked for. Silence leaves the envelope followers at rest,
// and the ramps count blocks, not samples, so short blocks do.
void settleParameters(juce::AudioPluginInstance& plugin, int channels, double sampleRate)
{
    const int rampSteps = static_cast<int>(std::ceil(sampleRate * 0.001));
    juce::AudioBuffer<float> silence(channels, 16);
    juce::MidiBuffer midi;

    for (int block = 0; block < rampSteps; ++block)
    {
        silence.clear();
        plugin.processBlock(silence, midi);
        midi.clear();
    }
}

juce::AudioBuffer<float> render(juce::AudioPluginInstance& plugin, const WavInput& input)
{
    plugin.setNonRealtime(true);
    plugin.prepareToPlay(input.sampleRate, blockSize);
    settleParameters(plugin, input.audio.getNumChannels(), input.sampleRate);

    juce::AudioBuffer<float> output(input.audio);
    juce::AudioBuffer<float> block(output.getNumChannels(), blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        const int length = std::min(blockSize, output.getNumSamples() - start);
        block.setSize(output.getNumChannels(), length, false, false, true);
        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            block.copyFrom(channel, 0, output, channel, start, length);

        plugin.processBlock(block, midi);
        midi.clear();

        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            output.copyFrom(channel, start, block, channel, 0, length);
    }

    plugin.releaseResources();
    return output;
}

float getOutputGainSetting(const RenderOptions& options)
{
    float decibels = 0.0f; // the parameter's default
    for (const auto& setting : options.settings)
        if (setting.parameterName == "Output")
            decibels = setting.value;
    return decibels;
}

// An integer WAV stops at full scale. Like sox, say how much was clipped and what avoids it;
// the file is written all the same.
juce::String describeClipping(const RenderOptions& options, const SignalLevels& levels)
{
    const auto lowerBy = levels.getDecibelsAboveFullScale();
    const auto lowered = getOutputGainSetting(options) - lowerBy;
    return "warning: " + options.output.getFileName() + " clipped " +
           juce::String(levels.samplesPastFullScale) +
           (levels.samplesPastFullScale == 1 ? " sample" : " samples") +
           " past full scale; lower --output by " + juce::String(lowerBy, 2) + " dB (to " +
           juce::String(lowered, 2) + " dB" + (lowered < -24.0f ? ", below its range" : "") +
           ") to avoid it, or keep them with --float";
}

int run(const juce::StringArray& arguments)
{
    RenderOptions options;
    if (const auto problem = parseRenderOptions(arguments, options); problem.isNotEmpty())
    {
        std::cerr << "ferrowick-render: " << problem << std::endl;
        return 2;
    }

    if (options.help)
    {
        std::cout << getRenderHelp();
        return 0;
    }

    try
    {
        const auto input = readWav(options.input);
        const auto plugin = loadPlugin(options, input);
        const auto output = render(*plugin, input);

        // JUCE writes 32-bit WAV as floating point: only smaller sizes hold integers.
        const int bitsPerSample = options.floatOutput ? 32 : input.bitsPerSample;
        const bool clipsPastFullScale = bitsPerSample < 32;

        juce::String error;
        if (!writeWavFile(options.output, output, input.sampleRate, bitsPerSample, error))
            throw RenderFailure{error};

        if (options.plot != juce::File())
        {
            const auto image =
                drawWaveformPlot(input.audio, output, "dry: " + options.input.getFileName(),
                                 "shaped: " + options.output.getFileName());
            const auto writePng = [&](const juce::File& file)
            {
                juce::FileOutputStream stream(file);
                return stream.openedOk() &&
                       juce::PNGImageFormat().writeImageToStream(image, stream);
            };
            if (!replaceFileAtomically(options.plot, writePng, error))
                throw RenderFailure{error};
        }

        const auto before = SignalLevels::measure(input.audio);
        const auto after = SignalLevels::measure(output);
        std::cout << options.input.getFileName() << " -> " << options.output.getFileName() << ": "
                  << input.audio.getNumChannels() << " ch, " << input.sampleRate << " Hz, "
                  << juce::String(input.audio.getNumSamples() / input.sampleRate, 2) << " s; peak "
                  << before.peakText() << " -> " << after.peakText() << ", crest "
                  << before.crestText() << " -> " << after.crestText() << std::endl;

        if (clipsPastFullScale && after.samplesPastFullScale > 0)
            std::cerr << "ferrowick-render: " << describeClipping(options, after) << std::endl;

        return 0;
    }
    catch (const RenderFailure& failure)
    {
        std::cerr << "ferrowick-render: " << failure.message << std::endl;
        return 1;
    }
}
} // namespace

int main(int argc, char** argv)
{
    // JUCE's VST3 hosting talks to the module from the message thread, which this one becomes.
    const juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add(juce::String::fromUTF8(argv[i]));

    return run(arguments);
}
