/*
 * Feeds one generated signal to the hosted VST3 module and to a processor living in the test, and
 * demands identical bits from both. The two are prepared alike, then get the same block lengths,
 * the same input and the same parameter moves, so a difference points to the path through the
 * module. Followers and smoothers carry state, so both must see the same sequence from the first
 * block on. The test runs once per combination of sample rate and channel count.
 */
#include "BrisvaneAudioProcessor.h"
#include "HostedFerrowick.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

namespace
{
struct AudioCase
{
    double sampleRate;
    int numChannels;
};

constexpr int maxBlockSize = 1024;
// The module lists a bypass after these five, which the in-process processor need not have; the
// loop below stops before it.
constexpr int numParameters = 5;

// Lengths a host may hand over, cycled through; the longest is the prepared maximum.
constexpr std::array<int, 10> blockLengths{512, 1, 17, 64, 333, maxBlockSize, 7, 256, 480, 1000};

// Drum-like hits (a sharp onset, then decaying noise) over a quiet tone, so that the
// detector sees attacks and the shaping is busy all the time.
juce::AudioBuffer<float> makeSignal(int numChannels, int numSamples, double sampleRate)
{
    // The fixed seed gives the same signal on each run. At 44100 Hz a hit comes every 3969 samples
    // and falls to 1/e in 1323. The second channel continues the random sequence, so its noise and
    // hit levels differ from the first.
    juce::AudioBuffer<float> signal(numChannels, numSamples);
    juce::Random random(1234);
    const int hitSpacing = static_cast<int>(sampleRate * 0.09);
    const float decayPerSample = std::exp(-1.0f / static_cast<float>(sampleRate * 0.03));

    for (int channel = 0; channel < numChannels; ++channel)
    {
        float* samples = signal.getWritePointer(channel);
        float level = 0.0f;

        for (int i = 0; i < numSamples; ++i)
        {
            // Sample 0 is always a hit, so the zero level above is replaced before it is used.
            if (i % hitSpacing == 0)
                level = 0.1f + 0.8f * random.nextFloat();

            const float noise = random.nextFloat() * 2.0f - 1.0f;
            const float tone = 0.05f * std::sin(static_cast<float>(i) * 0.02f * (channel + 1));
            samples[i] = level * noise + tone;
            level *= decayPerSample;
        }
    }

    return signal;
}

// The layout is set before preparing, while the processor is not yet running. Rate and block size
// are stored separately, because prepareToPlay alone does not record them in the base class. A
// fatal assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void prepare(juce::AudioProcessor& processor, const AudioCase& audioCase)
{
    const auto set = audioCase.numChannels == 1 ? juce::AudioChannelSet::mono()
                                                : juce::AudioChannelSet::stereo();
    ASSERT_TRUE(processor.setBusesLayout({{set}, {set}}));
    processor.setRateAndBufferSizeDetails(audioCase.sampleRate, maxBlockSize);
    processor.prepareToPlay(audioCase.sampleRate, maxBlockSize);
}

// Index of the first sample where the two blocks differ, or -1.
int firstDifference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b,
                    int channel)
{
    const float* x = a.getReadPointer(channel);
    const float* y = b.getReadPointer(channel);
    // Bytes are compared, so 0.0 and -0.0 differ while identical NaNs match. The sample-by-sample
    // search runs just when the whole channel differs. Both blocks must have the same length.
    const auto bytes = static_cast<size_t>(a.getNumSamples()) * sizeof(float);

    if (std::memcmp(x, y, bytes) == 0)
        return -1;

    for (int i = 0; i < a.getNumSamples(); ++i)
        if (std::memcmp(x + i, y + i, sizeof(float)) != 0)
            return i;

    return -1;
}

// GoogleTest finds this through the namespace of AudioCase, so it has to stay beside the type.
void PrintTo(const AudioCase& audioCase, std::ostream* out)
{
    *out << audioCase.sampleRate << " Hz, " << audioCase.numChannels << " channel(s)";
}

class Vst3Audio : public testing::TestWithParam<AudioCase>
{
};
} // namespace

TEST_P(Vst3Audio, ModuleMatchesInProcessProcessorSampleForSample)
{
    const auto audioCase = GetParam();

    const auto hosted = createHostedFerrowick();
    ASSERT_NE(hosted, nullptr);
    BrisvaneAudioProcessor inProcess;

    ASSERT_NO_FATAL_FAILURE(prepare(*hosted, audioCase));
    ASSERT_NO_FATAL_FAILURE(prepare(inProcess, audioCase));

    const int numSamples = static_cast<int>(audioCase.sampleRate * 1.5);
    const auto input = makeSignal(audioCase.numChannels, numSamples, audioCase.sampleRate);

    juce::AudioBuffer<float> hostedBlock(audioCase.numChannels, maxBlockSize);
    juce::AudioBuffer<float> inProcessBlock(audioCase.numChannels, maxBlockSize);
    juce::MidiBuffer midi;
    juce::Random random(99);
    int samplesChanged = 0;

    for (int start = 0, blockIndex = 0; start < numSamples; ++blockIndex)
    {
        // The last block is cut to what is left, so reads from the input stay inside it and the
        // loop ends exactly at numSamples.
        const int length =
            std::min(blockLengths[blockIndex % blockLengths.size()], numSamples - start);

        // Every third block moves a few parameters, both processors to the same values;
        // ends of the ranges come up as often as values in between.
        if (blockIndex % 3 == 0)
            for (int parameter = 0; parameter < numParameters; ++parameter)
            {
                // Each parameter moves with a chance of one in three, so moves overlap in changing
                // combinations.
                if (random.nextInt(3) != 0)
                    continue;

                const int pick = random.nextInt(4);
                const float value = pick == 0 ? 0.0f : pick == 1 ? 1.0f : random.nextFloat();
                // The two lists are matched by index, so both processors must keep their
                // parameters in the same order.
                hosted->getParameters()[parameter]->setValueNotifyingHost(value);
                inProcess.getParameters()[parameter]->setValueNotifyingHost(value);
            }

        // The last argument keeps the memory allocated for maxBlockSize, so a resize only changes
        // the length that processBlock sees. Old contents are not preserved, hence the copy that
        // follows.
        hostedBlock.setSize(audioCase.numChannels, length, false, false, true);
        inProcessBlock.setSize(audioCase.numChannels, length, false, false, true);
        for (int channel = 0; channel < audioCase.numChannels; ++channel)
        {
            hostedBlock.copyFrom(channel, 0, input, channel, start, length);
            inProcessBlock.copyFrom(channel, 0, input, channel, start, length);
        }

        hosted->processBlock(hostedBlock, midi);
        inProcess.processBlock(inProcessBlock, midi);

        for (int channel = 0; channel < audioCase.numChannels; ++channel)
        {
            // The message reads the sample at this index, but it is evaluated only on failure, so
            // -1 never serves as an index.
            const int at = firstDifference(hostedBlock, inProcessBlock, channel);
            ASSERT_EQ(at, -1) << "block " << blockIndex << " (" << length << " samples at " << start
                              << "), channel " << channel << ": module "
                              << hostedBlock.getSample(channel, at) << ", in process "
                              << inProcessBlock.getSample(channel, at);

            // The count covers all channels, so a stereo run can reach twice numSamples.
            for (int i = 0; i < length; ++i)
                samplesChanged +=
                    hostedBlock.getSample(channel, i) != input.getSample(channel, start + i);
        }

        start += length;
    }

    // A module that passed the audio through untouched would match nothing above by chance.
    EXPECT_GT(samplesChanged, numSamples / 2);

    hosted->releaseResources();
    inProcess.releaseResources();
}

INSTANTIATE_TEST_SUITE_P(RatesAndLayouts, Vst3Audio,
                         testing::Values(AudioCase{44100.0, 1}, AudioCase{44100.0, 2},
                                         AudioCase{48000.0, 1}, AudioCase{48000.0, 2},
                                         AudioCase{96000.0, 1}, AudioCase{96000.0, 2}),
                         [](const testing::TestParamInfo<AudioCase>& info)
                         {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, which gives names such as Mono44100.
                             return (info.param.numChannels == 1 ? std::string("Mono")
                                                                 : std::string("Stereo")) +
                                    std::to_string(static_cast<int>(info.param.sampleRate));
                         });
