/*
 * Runs the built render command as a separate process and checks what a user would see: exit code,
 * both output streams and the files it writes. The fixture gives a test its own temporary folder,
 * which serves as the command's working directory, so the tests name files without a path. The
 * usual course is to write a synthetic WAV, run the command on it and read the result back for
 * comparison. Errors, output format, help, sample-exact rendering and the clipping warning are
 * covered in turn. The paths of the command and of the plug-in bundle come in as macros.
 */
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
struct CommandResult
{
    // The command's own exit code, or -1 when the process could not be started.
    int exitCode;
    juce::String output; // stdout
    juce::String error;  // stderr
};

// Samples of a 16- to 32-bit float WAV file as written, channel after channel.
struct WavContents
{
    // The zero defaults are what a caller gets when the file cannot be read as WAV.
    double sampleRate = 0.0;
    int bitsPerSample = 0;
    juce::AudioBuffer<float> audio;
};

// Holds the folder shared by the helpers below. The render helper changes the working directory
// and the environment of the whole test process, so two renders must not run at once in it.
class RenderCommand : public testing::Test
{
protected:
    void SetUp() override
    {
        // Picks a name not yet in use, so leftovers of an earlier run are not mixed in.
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getNonexistentChildFile("ferrowick-render-test", "");
        ASSERT_TRUE(folder.createDirectory());
    }

    void TearDown() override
    {
        folder.deleteRecursively();
        // The stderr file lies outside the folder and would survive its deletion.
        errorFile().deleteFile();
    }

    juce::File file(const juce::String& name) const { return folder.getChildFile(name); }

    // Beside the folder, so that the folder holds only what the command wrote.
    juce::File errorFile() const { return folder.getSiblingFile(folder.getFileName() + ".stderr"); }

    // Sharp hits decaying into silence, so the shaper has attacks to raise; peak about 0.4.
    static juce::AudioBuffer<float> makeHits(int channels, double rate)
    {
        // Half a second: 22050 samples at 44.1 kHz.
        juce::AudioBuffer<float> audio(channels, static_cast<int>(rate * 0.5));
        // The fixed seed makes two calls with the same arguments give the same samples, so runs
        // can be repeated exactly.
        juce::Random random(7);
        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < audio.getNumSamples(); ++i)
            {
                // A new hit starts every eighth of a second, which is 6000 samples at 48 kHz.
                const int sinceHit = i % static_cast<int>(rate * 0.125);
                // The decay has a time constant of 20 ms. Just before the next hit 125 ms have
                // passed and the envelope is down to about 0.4 * exp(-6.25), or 0.0008.
                const float envelope =
                    0.4f * std::exp(-static_cast<float>(sinceHit / rate) / 0.02f);
                // Maps the random number from 0..1 to -1..1. The generator runs on from one
                // channel to the next, so stereo channels carry different noise.
                audio.setSample(channel, i, envelope * (random.nextFloat() * 2.0f - 1.0f));
            }
        return audio;
    }

    void writeWav(const juce::String& name, const juce::AudioBuffer<float>& audio, double rate,
                  int bits) const
    {
        file(name).deleteFile(); // a FileOutputStream would append to it
        juce::WavAudioFormat wav;
        // The writer owns the stream and completes the WAV header when it is destroyed, so the
        // file is ready to read once this function has returned.
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(new juce::FileOutputStream(file(name)), rate,
                                static_cast<unsigned int>(audio.getNumChannels()), bits, {}, 0));
        // A failed assertion marks the test as failed but leaves just this helper; the test body
        // itself runs on.
        ASSERT_NE(writer, nullptr);
        ASSERT_TRUE(writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()));
    }

    void writeWav(const juce::String& name, int channels, double rate, int bits) const
    {
        writeWav(name, makeHits(channels, rate), rate, bits);
    }

    // Cannot use ASSERT macros because it returns a value. A file that cannot be read yields empty
    // contents instead, and the caller's checks on format or length then fail.
    WavContents readWav(const juce::String& name) const
    {
        WavContents contents;
        juce::WavAudioFormat wav;
        // The reader takes over the released stream, and the true tells it to delete the stream if
        // the file turns out not to be WAV.
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(file(name).createInputStream().release(), true));
        if (reader == nullptr)
            return contents;

        contents.sampleRate = reader->sampleRate;
        contents.bitsPerSample = static_cast<int>(reader->bitsPerSample);
        // The size has to be set first, since the read below fills the buffer it is given and
        // takes its length from it.
        contents.audio.setSize(static_cast<int>(reader->numChannels),
                               static_cast<int>(reader->lengthInSamples));
        reader->read(&contents.audio, 0, contents.audio.getNumSamples(), 0, true, true);
        return contents;
    }

    // Runs the command to its end. The shell receives the program as $0 and the arguments as "$@",
    // so names with spaces stay whole. With exec the program replaces the shell, and the exit code
    // is the program's own.
    CommandResult render(const juce::StringArray& arguments) const
    {
        // stderr goes to a file of its own, so that each stream can be checked.
        juce::StringArray command{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>\"$FERROWICK_STDERR\"",
                                  FERROWICK_RENDER};
        command.addArray(arguments);
        // The child inherits this variable, so it must be set before the start. Passing the path
        // this way spares quoting it inside the shell text.
        setenv("FERROWICK_STDERR", errorFile().getFullPathName().toRawUTF8(), 1);

        // Names in the arguments are relative to the test's folder.
        const auto previous = juce::File::getCurrentWorkingDirectory();
        // The child also inherits the working directory at its start, so the old one can be
        // restored straight afterwards, whether or not the start succeeded.
        folder.setAsCurrentWorkingDirectory();
        juce::ChildProcess process;
        const bool started = process.start(command, juce::ChildProcess::wantStdOut);
        previous.setAsCurrentWorkingDirectory();
        if (!started)
            return {-1, {}, "could not start " + command[0]};

        // Reads until stdout closes before waiting for the exit. The other way round, a child with
        // more output than the pipe holds would block while this process waits for it.
        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish(60000);
        return {static_cast<int>(process.getExitCode()), output, errorFile().loadFileAsString()};
    }

    // One "name:contents" entry per file or folder directly inside the test's folder. Comparing
    // two lists shows files that were added, removed or changed.
    juce::StringArray listFolder() const
    {
        juce::StringArray names;
        for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
            names.add(entry.getFileName() + ":" + entry.loadFileAsString());
        // The order in which a directory is listed is not fixed, so unsorted lists could differ
        // without any change.
        names.sort(false);
        return names;
    }

    juce::File folder;
};

// One faulty command line, with a fragment that its error message must contain.
struct ErrorCase
{
    const char* name;
    juce::StringArray arguments;
    const char* message;
};
} // namespace

// Each case must fail with a single line on stderr, print nothing on stdout and leave the folder
// as it was, including an output file from an earlier render.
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
        // Written before the folder is listed, so a command that truncates or deletes the old
        // output before finding the mistake shows up in the comparison.
        file("out.wav").replaceWithText("previous render");
        const auto before = listFolder();

        // The module of this build, unless the case names another; a later --plugin wins.
        juce::StringArray arguments;
        // Shorter lists go through unchanged, so that "no arguments" really runs with none.
        if (c.arguments.size() >= 2)
            arguments.addArray({"--plugin", plugin});
        arguments.addArray(c.arguments);
        const auto result = render(arguments);

        EXPECT_NE(result.exitCode, 0);
        EXPECT_TRUE(result.error.contains(c.message)) << result.error;
        // The line break ending the message is trimmed first; another one would mean a second
        // line.
        EXPECT_EQ(result.error.trimEnd().indexOfChar('\n'), -1) << result.error;
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(listFolder(), before);
    }
}

// Both formats run in the same folder and write to the same shaped.wav and plot.png, so the second
// pass also covers replacing existing files.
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
        ASSERT_EQ(result.exitCode, 0) << result.error;
        EXPECT_TRUE(result.output.startsWith(juce::String(format.name) + " -> shaped.wav: "))
            << result.output;
        EXPECT_TRUE(result.output.contains(" dBFS, crest ")) << result.output;

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> dry(
            wav.createReaderFor(file(format.name).createInputStream().release(), true));
        std::unique_ptr<juce::AudioFormatReader> shaped(
            wav.createReaderFor(file("shaped.wav").createInputStream().release(), true));
        ASSERT_NE(shaped, nullptr);
        // Channels, rate, depth and length must all carry over from the input; a tail or a cut at
        // the end would change the length.
        EXPECT_EQ(shaped->numChannels, dry->numChannels);
        EXPECT_EQ(shaped->sampleRate, dry->sampleRate);
        EXPECT_EQ(shaped->bitsPerSample, dry->bitsPerSample);
        EXPECT_EQ(shaped->lengthInSamples, dry->lengthInSamples);

        // Full punch raises the attacks above the input's peak, even 3 dB down.
        juce::Range<float> dryLevels[2], shapedLevels[2];
        dry->readMaxLevels(0, dry->lengthInSamples, dryLevels, format.channels);
        shaped->readMaxLevels(0, shaped->lengthInSamples, shapedLevels, format.channels);
        // The -3 dB output gain is a factor of about 0.71, so the shaping itself must raise the
        // peak at least 2.1 times, or 6.5 dB, to pass.
        EXPECT_GT(shapedLevels[0].getEnd(), dryLevels[0].getEnd() * 1.5f);

        const auto plot = juce::ImageFileFormat::loadFrom(file("plot.png"));
        EXPECT_TRUE(plot.isValid());
        EXPECT_GT(plot.getHeight(), 0);
    }
}

// Help goes to stdout with exit code 0 and writes no file. The second line holds an unknown option
// and one file name, either of which is an error without --help.
TEST_F(RenderCommand, HelpNamesEveryOptionWithItsRangeAndUnit)
{
    // --help wins over anything else on the line, even a mistake.
    const juce::StringArray lines[] = {{"--help"}, {"in.wav", "--drive", "3", "--help"}};
    for (const auto& arguments : lines)
    {
        SCOPED_TRACE(arguments.joinIntoString(" ").toStdString());
        const auto result = render(arguments);

        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.error, "");
        EXPECT_TRUE(result.output.startsWith("usage: ferrowick-render IN.wav OUT.wav"));
        // The trailing spaces make sure that the placeholder ends there and is followed by the
        // padding of the help's first column.
        for (const auto* option : {"--punch P ", "0 to 100 %", "--speed S ", "--release MS ",
                                   "5 to 300 ms", "--input DB ", "--output DB ", "-24 to 24 dB",
                                   "--float ", "--plot PNG ", "--plugin PATH ", "--help "})
            EXPECT_TRUE(result.output.contains(option)) << option << " in\n" << result.output;
        EXPECT_EQ(listFolder(), juce::StringArray());
    }
}

// A host runs the plug-in on silence from the moment it is inserted, so the parameter ramps that
// follow prepareToPlay are over before playback starts: the first samples of a file are shaped
// at the settings asked for, as they would be with silence in front.
TEST_F(RenderCommand, RendersTheWholeFileAtTheSettingsAskedFor)
{
    struct Case
    {
        const char* name;
        int channels;
        double rate;
    };
    const Case cases[] = {{"mono 44.1 kHz", 1, 44100.0}, {"stereo 96 kHz", 2, 96000.0}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto hits = makeHits(c.channels, c.rate);

        // One second of silence and a part block, so that the blocks fall differently.
        const int silence = static_cast<int>(c.rate) + 77;
        juce::AudioBuffer<float> padded(c.channels, silence + hits.getNumSamples());
        padded.clear();
        for (int channel = 0; channel < c.channels; ++channel)
            padded.copyFrom(channel, silence, hits, channel, 0, hits.getNumSamples());

        // Both inputs are stored at the same depth, so the hits are rounded to identical values in
        // the two files.
        writeWav("hits.wav", hits, c.rate, 24);
        writeWav("padded.wav", padded, c.rate, 24);

        for (const auto* name : {"hits", "padded"})
        {
            // Float output leaves out the rounding and clipping of an integer file, so the
            // comparison below sees the plug-in's samples themselves.
            const auto result =
                render({juce::String(name) + ".wav", juce::String(name) + "-out.wav", "--punch",
                        "70", "--speed", "25", "--release", "50", "--output", "-10", "--float",
                        "--plugin", FERROWICK_VST3_BUNDLE});
            ASSERT_EQ(result.exitCode, 0) << result.error;
        }

        const auto alone = readWav("hits-out.wav");
        const auto afterSilence = readWav("padded-out.wav");
        // These lengths must be asserted before the memory comparison, which would otherwise read
        // past the end of a shorter buffer.
        ASSERT_EQ(alone.audio.getNumSamples(), hits.getNumSamples());
        ASSERT_EQ(afterSilence.audio.getNumSamples(), padded.getNumSamples());
        for (int channel = 0; channel < c.channels; ++channel)
        {
            // Silence must come out as exact zeros, without noise or an offset from the shaper.
            EXPECT_EQ(afterSilence.audio.getMagnitude(channel, 0, silence), 0.0f);
            // Compares bits rather than values within a tolerance: even a last-digit difference
            // between the two renders fails.
            EXPECT_EQ(std::memcmp(alone.audio.getReadPointer(channel),
                                  afterSilence.audio.getReadPointer(channel, silence),
                                  sizeof(float) * static_cast<size_t>(hits.getNumSamples())),
                      0)
                << "channel " << channel;
        }
    }
}

namespace
{
// "clipped N samples" and "lower --output by X dB" from the warning line.
struct ClippingWarning
{
    // Stays -1 when the line has no clipping message, which sets that apart from a count of zero.
    int samples = -1;
    juce::String lowerBy;

    // Cuts the two figures out of the line. From "clipped 123 samples" it reads 123, as the number
    // parsing stops at the space. A missing phrase leaves lowerBy empty.
    static ClippingWarning read(const juce::String& line)
    {
        ClippingWarning warning;
        if (line.contains(" clipped "))
            warning.samples = line.fromFirstOccurrenceOf(" clipped ", false, false).getIntValue();
        warning.lowerBy = line.fromFirstOccurrenceOf("lower --output by ", false, false)
                              .upToFirstOccurrenceOf(" dB", false, false);
        return warning;
    }
};
} // namespace

// Renders the same loud input to 16 bits and to float, then uses the float file as the reference
// for the warning's count and its advised reduction.
TEST_F(RenderCommand, WarnsWhenAnIntegerFileClipsAndFloatKeepsEverySample)
{
    // Hits peaking at about -8 dBFS, 16-bit: full punch raises them far past full scale.
    writeWav("loop.wav", 1, 44100.0, 16);
    const juce::StringArray loud{"loop.wav", "--punch", "100", "--plugin", FERROWICK_VST3_BUNDLE};

    auto arguments = loud;
    // Index 1 puts the output name right after the input, since the first two bare arguments are
    // input and output in that order.
    arguments.insert(1, "shaped16.wav");
    const auto clipped = render(arguments);
    ASSERT_EQ(clipped.exitCode, 0) << clipped.error;
    EXPECT_TRUE(clipped.error.startsWith("ferrowick-render: warning: shaped16.wav clipped "))
        << clipped.error;
    EXPECT_EQ(clipped.error.trimEnd().indexOfChar('\n'), -1) << clipped.error;
    EXPECT_TRUE(clipped.error.contains("--float")) << clipped.error;
    EXPECT_EQ(readWav("shaped16.wav").bitsPerSample, 16);
    const auto warning = ClippingWarning::read(clipped.error);

    // The float file keeps every sample the plug-in gave: exactly those the warning counts lie
    // past full scale, and its peak is the one in the summary.
    arguments = loud;
    arguments.insert(1, "float.wav");
    arguments.add("--float");
    const auto floating = render(arguments);
    ASSERT_EQ(floating.exitCode, 0) << floating.error;
    EXPECT_EQ(floating.error, "");
    const auto kept = readWav("float.wav");
    ASSERT_EQ(kept.bitsPerSample, 32);
    const auto* samples = kept.audio.getReadPointer(0);
    const auto past = std::count_if(samples, samples + kept.audio.getNumSamples(),
                                    [](float sample) { return std::abs(sample) > 1.0f; });
    // Without this, a render that clips nothing could satisfy the count comparison with little to
    // compare.
    EXPECT_GT(past, 100);
    EXPECT_EQ(warning.samples, past);
    const auto peak = kept.audio.getMagnitude(0, 0, kept.audio.getNumSamples());
    // The summary prints the peak with two decimals, so the measured one is formatted the same
    // way.
    EXPECT_TRUE(floating.output.contains(
        "-> " + juce::String(juce::Decibels::gainToDecibels(peak), 2) + " dBFS"))
        << floating.output << " peak " << peak;

    // Where the float file stays within full scale, the 16-bit file holds the same samples.
    const auto integer = readWav("shaped16.wav");
    for (int i = 0; i < kept.audio.getNumSamples(); ++i)
        if (std::abs(samples[i]) <= 1.0f)
            ASSERT_NEAR(integer.audio.getSample(0, i), samples[i], 2.0f / 32768.0f) << i;

    // The figure is just enough: lowered by it the file is clean, by 0.01 dB less it is not.
    ASSERT_TRUE(warning.lowerBy.containsOnly("0123456789.")) << clipped.error;
    const auto lowerBy = warning.lowerBy.getFloatValue();
    ASSERT_GT(lowerBy, 6.0f);
    // With an advice of 12.34 dB, the first pass renders at -12.34 and must be free of the
    // warning, while the second renders at -12.33 and must still clip. The advice has to stay
    // within 24 dB, or --output would refuse it.
    for (const float step : {0.0f, 0.01f})
    {
        SCOPED_TRACE(step);
        arguments = loud;
        arguments.insert(1, "lowered.wav");
        arguments.addArray({"--output", juce::String(-(lowerBy - step), 2)});
        const auto lowered = render(arguments);
        ASSERT_EQ(lowered.exitCode, 0) << lowered.error;
        EXPECT_EQ(lowered.error.contains("clipped"), step > 0.0f) << lowered.error;
    }
}
