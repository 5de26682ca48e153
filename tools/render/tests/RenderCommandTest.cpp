#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct CommandResult
{
    int exitCode;
    juce::String output; // stdout and stderr together
};

class RenderCommand : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getNonexistentChildFile("ferrowick-render-test", "");
        ASSERT_TRUE(folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File file(const juce::String& name) const { return folder.getChildFile(name); }

    // Sharp hits decaying into silence, so the shaper has attacks to raise.
    void writeWav(const juce::String& name, int channels, double rate, int bits) const
    {
        juce::AudioBuffer<float> audio(channels, static_cast<int>(rate * 0.5));
        juce::Random random(7);
        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < audio.getNumSamples(); ++i)
            {
                const int sinceHit = i % static_cast<int>(rate * 0.125);
                const float envelope =
                    0.4f * std::exp(-static_cast<float>(sinceHit / rate) / 0.02f);
                audio.setSample(channel, i, envelope * (random.nextFloat() * 2.0f - 1.0f));
            }

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(new juce::FileOutputStream(file(name)), rate,
                                static_cast<unsigned int>(channels), bits, {}, 0));
        ASSERT_NE(writer, nullptr);
        ASSERT_TRUE(writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()));
    }

    CommandResult render(const juce::StringArray& arguments) const
    {
        juce::StringArray command{FERROWICK_RENDER};
        command.addArray(arguments);

        // Names in the arguments are relative to the test's folder.
        const auto previous = juce::File::getCurrentWorkingDirectory();
        folder.setAsCurrentWorkingDirectory();
        juce::ChildProcess process;
        const bool started = process.start(command);
        previous.setAsCurrentWorkingDirectory();
        if (!started)
            return {-1, "could not start " + command[0]};

        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish(60000);
        return {static_cast<int>(process.getExitCode()), output};
    }

    juce::StringArray listFolder() const
    {
        juce::StringArray names;
        for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
            names.add(entry.getFileName() + ":" + entry.loadFileAsString());
        names.sort(false);
        return names;
    }

    juce::File folder;
};

struct ErrorCase
{
    const char* name;
    juce::StringArray arguments;
    const char* message;
};
} // namespace

TEST_F(RenderCommand, BadInputGetsOneLineAndLeavesTheOutputAlone)
{
    writeWav("mono.wav", 1, 44100.0, 16);
    writeWav("three.wav", 3, 44100.0, 16);
    file("text.wav").replaceWithText("not audio");

    const juce::String plugin = FERROWICK_VST3_BUNDLE;
    const ErrorCase cases[] = {
        {"no arguments", {}, "usage: ferrowick-render IN.wav OUT.wav"},
        {"one file", {"mono.wav"}, "usage: ferrowick-render IN.wav OUT.wav"},
        {"missing input", {"absent.wav", "out.wav"}, "no such file"},
        {"not a WAV", {"text.wav", "out.wav"}, "is not a WAV file"},
        {"three channels", {"three.wav", "out.wav"}, "has 3 channels"},
        {"punch above range",
         {"mono.wav", "out.wav", "--punch", "101"},
         "--punch takes a number from 0 to 100"},
        {"release below range",
         {"mono.wav", "out.wav", "--release", "4.9"},
         "--release takes a number from 5 to 300"},
        {"input below range",
         {"mono.wav", "out.wav", "--input", "-24.5"},
         "--input takes a number from -24 to 24"},
        {"output above range",
         {"mono.wav", "out.wav", "--output", "25"},
         "--output takes a number from -24 to 24"},
        {"not a number", {"mono.wav", "out.wav", "--speed", "fast"}, "--speed takes a number"},
        {"number with junk", {"mono.wav", "out.wav", "--speed", "5x"}, "--speed takes a number"},
        {"unknown option", {"mono.wav", "out.wav", "--drive", "3"}, "unknown option --drive"},
        {"option without value", {"mono.wav", "out.wav", "--output"}, "--output needs a value"},
        {"no bundle", {"mono.wav", "out.wav", "--plugin", "absent.vst3"}, "no VST3 bundle at"},
        {"output folder missing", {"mono.wav", "absent/out.wav"}, "cannot write"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        file("out.wav").replaceWithText("previous render");
        const auto before = listFolder();

        // The module of this build, unless the case names another; a later --plugin wins.
        juce::StringArray arguments;
        if (c.arguments.size() >= 2)
            arguments.addArray({"--plugin", plugin});
        arguments.addArray(c.arguments);
        const auto result = render(arguments);

        EXPECT_NE(result.exitCode, 0);
        EXPECT_TRUE(result.output.contains(c.message)) << result.output;
        EXPECT_EQ(result.output.trimEnd().indexOfChar('\n'), -1) << result.output;
        EXPECT_EQ(listFolder(), before);
    }
}

TEST_F(RenderCommand, RendersInTheInputFormatAndPlotsBothWaveforms)
{
    struct Format
    {
        const char* name;
        int channels;
        double rate;
        int bits;
    };
    const Format formats[] = {{"mono16.wav", 1, 44100.0, 16}, {"stereo24.wav", 2, 48000.0, 24}};

    for (const auto& format : formats)
    {
        SCOPED_TRACE(format.name);
        writeWav(format.name, format.channels, format.rate, format.bits);

        const auto result =
            render({format.name, "shaped.wav", "--punch", "100", "--release", "50", "--output",
                    "-3", "--plot", "plot.png", "--plugin", FERROWICK_VST3_BUNDLE});
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_TRUE(result.output.startsWith(juce::String(format.name) + " -> shaped.wav: "))
            << result.output;
        EXPECT_TRUE(result.output.contains(" dBFS, crest ")) << result.output;

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> dry(
            wav.createReaderFor(file(format.name).createInputStream().release(), true));
        std::unique_ptr<juce::AudioFormatReader> shaped(
            wav.createReaderFor(file("shaped.wav").createInputStream().release(), true));
        ASSERT_NE(shaped, nullptr);
        EXPECT_EQ(shaped->numChannels, dry->numChannels);
        EXPECT_EQ(shaped->sampleRate, dry->sampleRate);
        EXPECT_EQ(shaped->bitsPerSample, dry->bitsPerSample);
        EXPECT_EQ(shaped->lengthInSamples, dry->lengthInSamples);

        // Full punch raises the attacks above the input's peak, even 3 dB down.
        juce::Range<float> dryLevels[2], shapedLevels[2];
        dry->readMaxLevels(0, dry->lengthInSamples, dryLevels, format.channels);
        shaped->readMaxLevels(0, shaped->lengthInSamples, shapedLevels, format.channels);
        EXPECT_GT(shapedLevels[0].getEnd(), dryLevels[0].getEnd() * 1.5f);

        const auto plot = juce::ImageFileFormat::loadFrom(file("plot.png"));
        EXPECT_TRUE(plot.isValid());
        EXPECT_GT(plot.getHeight(), 0);
    }
}
