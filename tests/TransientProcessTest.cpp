/*
 * Runs computed blocks through BrisvaneAudioProcessor and checks them against closed-form values,
 * against a plain sample-by-sample process and against inner state read through a probe. The
 * helpers build a block of constant channels, process it in place and predict the first sample of
 * a step. The tests make their own processors, so nothing carries over between them. Within a test
 * the order of calls matters, because followers and smoothers keep their state from block to
 * block.
 */
#include "ParameterIDs.h"
#include "PlainTranscription.h"
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <xmmintrin.h>

namespace
{
using Set = juce::AudioChannelSet;

// Accepts any layout, to reach channel counts that hosts never get.
struct AnyLayoutProcessor : BrisvaneAudioProcessor
{
    // Setting a bus layout consults this rule, so three channels or mono into stereo can be set up
    // for the bit-for-bit comparison.
    bool isBusesLayoutSupported(const BusesLayout&) const override { return true; }
};

// Channels beyond the end of the list stay silent, so an empty list gives silence. The list must
// not be longer than the channel count, since each value takes the next write pointer.
juce::AudioBuffer<float> constantBlock(int channels, int samples,
                                       std::initializer_list<float> values)
{
    juce::AudioBuffer<float> block{channels, samples};
    block.clear();
    int channel = 0;
    for (float value : values)
        juce::FloatVectorOperations::fill(block.getWritePointer(channel++), value, samples);
    return block;
}

// The output overwrites the block, so a test that needs the input afterwards has to copy it first.
void process(BrisvaneAudioProcessor& processor, juce::AudioBuffer<float>& block)
{
    juce::MidiBuffer midi;
    processor.processBlock(block, midi);
}

// The output for a detector level over silence: y = x (2^(d+1) - 1), d = (fast - slow) punch.
float firstShapedSample(float x, float detector, float punchGain, float speedGain)
{
    // One attack step from zero: 1 - exp(-1/882) is about 0.0011331, so a detector of 0.5 lifts
    // the slow level to about 0.00057, while the fast level counts as already at 0.5. With unit
    // gains d is 0.49943, and x = 0.5 gives 0.5 (2^1.49943 - 1) = 0.9137.
    const float slow = detector * (1.0f - std::exp(-1.0f / 882.0f));
    const float d = std::max(detector - slow * speedGain, 0.0f) * punchGain;
    return x * (std::pow(2.0f, d + 1.0f) - 1.0f);
}

TEST(TransientProcess, RaisesTheFirstSampleOfAStepOverSilence)
{
    struct Case
    {
        const char* name;
        float punch, speed;
        std::initializer_list<float> step; // per channel
        float expected;                    // first sample of channel 0
    };
    // Full punch is 16 dB, a factor of about 6.31, and full speed is 6 dB, about 2.0. A setting of
    // 0 is a factor of 1, as the rows with defaults expect.
    const float punch100 = juce::Decibels::decibelsToGain(16.0f);
    const float speed100 = juce::Decibels::decibelsToGain(6.0f);
    const Case cases[] = {
        {"mono, defaults", 0, 0, {0.5f}, 0.9137f},
        {"mono, punch 100", 100, 0, {0.5f}, firstShapedSample(0.5f, 0.5f, punch100, 1.0f)},
        {"mono, speed 100", 0, 100, {0.5f}, firstShapedSample(0.5f, 0.5f, 1.0f, speed100)},
        {"stereo detector is the mean",
         0,
         0,
         {0.5f, 0.3f},
         firstShapedSample(0.5f, 0.4f, 1.0f, 1.0f)},
        {"stereo detector is rectified",
         0,
         0,
         {-0.5f, -0.3f},
         firstShapedSample(-0.5f, 0.4f, 1.0f, 1.0f)},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int channels = static_cast<int>(c.step.size());
        BrisvaneAudioProcessor processor;
        ASSERT_TRUE(processor.setBusesLayout({{channels == 1 ? Set::mono() : Set::stereo()},
                                              {channels == 1 ? Set::mono() : Set::stereo()}}));
        // Before the first prepare, new values apply at once.
        setParameter(processor, punchParamID, c.punch);
        setParameter(processor, speedParamID, c.speed);

        // Silence goes through the same processor first, so the step arrives at followers that
        // have run but have nothing to hold.
        auto silence = constantBlock(channels, 64, {});
        process(processor, silence);
        auto step = constantBlock(channels, 64, c.step);
        process(processor, step);

        // The tolerance is relative: for 0.9137 it is about 0.00009, enough for the four-digit
        // constant in the first row.
        EXPECT_NEAR(step.getSample(0, 0), c.expected, std::abs(c.expected) * 1.0e-4f);
        // Equal factors keep the input ratio: 0.3 / 0.5 = 0.6 must come out as 0.6.
        if (channels == 2)
            EXPECT_FLOAT_EQ(step.getSample(1, 0) / step.getSample(0, 0),
                            *std::next(c.step.begin()) / *c.step.begin())
                << "both channels take the same factor";
    }
}

// Opposite channels average to zero before rectification, so d is 0 and the factor 2^1 - 1 is
// exactly 1 even at full punch. A detector that rectified before averaging would fail here.
TEST(TransientProcess, OppositeChannelsPassWithOnlyTheGains)
{
    for (const auto& [inputDb, outputDb] : {std::pair{0.0f, 0.0f}, std::pair{6.0f, -12.0f}})
    {
        BrisvaneAudioProcessor processor;
        setParameter(processor, punchParamID, 100.0f);
        setParameter(processor, inputParamID, inputDb);
        setParameter(processor, outputParamID, outputDb);

        juce::AudioBuffer<float> block{2, 256};
        juce::Random random{1};
        for (int i = 0; i < 256; ++i)
        {
            // Negating a float is exact, so the two channels cancel completely, with no rounding
            // residue for punch to amplify.
            const float x = random.nextFloat() - 0.5f;
            block.setSample(0, i, x);
            block.setSample(1, i, -x);
        }
        const juce::AudioBuffer<float> input{block};
        process(processor, block);

        const float gainIn = juce::Decibels::decibelsToGain(inputDb);
        const float gainOut = juce::Decibels::decibelsToGain(outputDb);
        // The comparison is exact, so the order of the products counts: input gain first, then
        // output gain. Multiplying by a combined gain could round differently in the last bit.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ(block.getSample(c, i), input.getSample(c, i) * gainIn * gainOut)
                    << c << ", " << i;
    }
}

// Blocks of any length, parameters moving between blocks: the processor's output equals the
// plain step-by-step process bit for bit.
TEST(TransientProcess, MatchesThePlainProcessBitForBit)
{
    struct Case
    {
        const char* name;
        int inputs, outputs;
        double rate;
    };
    const Case cases[] = {
        {"mono at 44.1 kHz", 1, 1, 44100.0},
        {"stereo at 48 kHz", 2, 2, 48000.0},
        {"stereo at 96 kHz", 2, 2, 96000.0},
        {"three channels: two in the detector", 3, 3, 44100.0},
        {"mono into stereo: surplus output silent", 1, 2, 44100.0},
    };
    // The list holds an empty block and one of 4096 samples, well above the 512 announced in
    // prepareToPlay. It has 11 entries and parameters move every 3 blocks, so within 33 blocks a
    // move meets each length.
    const int lengths[] = {512, 64, 1, 0, 37, 512, 4096, 3, 256, 700, 128};

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AnyLayoutProcessor processor;
        ASSERT_TRUE(processor.setBusesLayout(
            {{Set::canonicalChannelSet(c.inputs)}, {Set::canonicalChannelSet(c.outputs)}}));
        processor.prepareToPlay(c.rate, 512);
        PlainTranscription plain;
        plain.prepare(c.rate);

        juce::Random random{99};
        float phase = 0.0f;
        for (int block = 0; block < 120; ++block)
        {
            if (block % 3 == 0)
            {
                for (const auto* id : {"punch", "speed", "release", "input", "output"})
                    processor.apvts.getParameter(id)->setValueNotifyingHost(random.nextFloat());
                // The values are read back after the parameter has converted them from 0..1 to its
                // own range, so both sides work from the same floats.
                auto value = [&](const juce::String& id)
                { return processor.apvts.getRawParameterValue(id)->load(); };
                plain.setTargets(value(punchParamID), value(speedParamID), value(releaseParamID),
                                 value(inputParamID), value(outputParamID));
            }

            const int n = lengths[block % juce::numElementsInArray(lengths)];
            juce::AudioBuffer<float> audio{c.outputs, n};
            audio.clear();
            // The phase runs on across blocks, so bursts fall at varying places inside them. After
            // 300 samples a burst is down to about 0.37.
            for (int i = 0; i < n; ++i, phase += 1.0f)
            {
                // Decaying bursts every 2000 samples, with some noise: plenty of attacks.
                const float envelope = std::exp(-std::fmod(phase, 2000.0f) / 300.0f);
                // Noise also goes into outputs that have no input, so the silence check below
                // proves that the processor clears them.
                for (int ch = 0; ch < c.outputs; ++ch)
                    audio.setSample(
                        ch, i, envelope * (random.nextFloat() * 2.0f - 1.0f) * (1.0f - 0.3f * ch));
            }
            juce::AudioBuffer<float> expected{audio};

            process(processor, audio);
            plain.process(expected, c.inputs, c.outputs);

            // Comparing bytes also tells 0.0 from -0.0, which a float comparison would not.
            for (int ch = 0; ch < c.outputs; ++ch)
                ASSERT_EQ(std::memcmp(audio.getReadPointer(ch), expected.getReadPointer(ch),
                                      sizeof(float) * static_cast<size_t>(n)),
                          0)
                    << "block " << block << ", channel " << ch;

            for (int ch = c.inputs; ch < c.outputs; ++ch)
                ASSERT_EQ(audio.findMinMax(ch, 0, n), juce::Range<float>()) << "block " << block;
        }
    }
}

TEST(TransientProcess, AnEmptyBlockChangesAndStepsNothing)
{
    BrisvaneAudioProcessor processor;
    BrisvaneAudioProcessorProbe probe{processor};
    processor.prepareToPlay(48000.0, 256);
    setParameter(processor, inputParamID, 12.0f);

    auto block = constantBlock(2, 256, {0.5f, 0.5f});
    process(processor, block);
    // These three values are taken after one full block; the empty block must leave the smoother,
    // the follower level and the scratch buffer size as they are.
    const float inputAfterOne = probe.input().getCurrentValue();
    const float fastLevel = probe.fast().getLevel();
    const int scratchSamples = probe.dry().getNumSamples();

    juce::AudioBuffer<float> empty{2, 0};
    process(processor, empty);
    EXPECT_EQ(probe.input().getCurrentValue(), inputAfterOne);
    EXPECT_EQ(probe.fast().getLevel(), fastLevel);
    EXPECT_EQ(probe.dry().getNumSamples(), scratchSamples);

    process(processor, block);
    EXPECT_NEAR(probe.input().getCurrentValue(), 0.5f, 1.0e-5f);
}

TEST(TransientProcess, ReleaseRampsInHalfTheBlocksWithTheSlowFollowerOneStepBehind)
{
    BrisvaneAudioProcessor processor;
    BrisvaneAudioProcessorProbe probe{processor};
    processor.prepareToPlay(44100.0, 64);
    setParameter(processor, releaseParamID, 100.0f);

    // The expected ramp goes from 5 to 100 in 44 steps of about 2.159. The target is set after
    // reset, because reset jumps to the current target and would end the ramp.
    juce::LinearSmoothedValue<float> ramp{5.0f};
    ramp.reset(44);
    ramp.setTargetValue(100.0f);

    auto block = constantBlock(2, 64, {0.1f, 0.1f});
    for (int blockIndex = 1; blockIndex <= 22; ++blockIndex)
    {
        // A block uses up two ramp values, the first for the slow follower and the second for the
        // fast one: 7.159 and 9.318 in block 1. The draws below must keep this order. After 22
        // blocks all 44 steps are used.
        process(processor, block);
        EnvelopeShaper2 slowExpected;
        slowExpected.setReleaseTime(ramp.getNextValue());
        EnvelopeShaper fastExpected;
        fastExpected.setReleaseTime(ramp.getNextValue());
        ASSERT_EQ(probe.slow().getReleaseCoefficient(), slowExpected.getReleaseCoefficient())
            << blockIndex;
        ASSERT_EQ(probe.fast().getReleaseCoefficient(), fastExpected.getReleaseCoefficient())
            << blockIndex;
    }
    EXPECT_EQ(probe.release().getCurrentValue(), 100.0f);
    EXPECT_FALSE(probe.release().isSmoothing());

    // The followers keep computing for 44100 Hz whatever the host's rate.
    processor.prepareToPlay(96000.0, 64);
    for (int blockIndex = 0; blockIndex < 48; ++blockIndex) // a release ramp of 96 steps
        process(processor, block);
    EnvelopeShaper at44100;
    at44100.setReleaseTime(100.0f);
    EXPECT_EQ(probe.fast().getReleaseCoefficient(), at44100.getReleaseCoefficient());
    // This is 1 - exp(-1/882) again; a coefficient computed for 96000 Hz would be smaller.
    EXPECT_NEAR(probe.slow().getAttackCoefficient(), 0.0011331f, 1.0e-7f);
}

TEST(TransientProcess, RestoresTheFloatingPointModeAfterTheBlock)
{
    BrisvaneAudioProcessor processor;
    auto block = constantBlock(2, 128, {0.5f, 0.25f});

    // The register holds the denormal modes and also the sticky exception flags, so equality asks
    // for both to be put back.
    const auto original = _mm_getcsr();
    process(processor, block);
    EXPECT_EQ(_mm_getcsr(), original);

    {
        // The second pass starts with flushing already on, which shows that the processor restores
        // the caller's mode and not a fixed default.
        const juce::ScopedNoDenormals hostMode;
        const auto flushing = _mm_getcsr();
        process(processor, block);
        EXPECT_EQ(_mm_getcsr(), flushing);
    }
}

TEST(TransientProcess, NonFiniteInputDoesNotPoisonLaterBlocks)
{
    BrisvaneAudioProcessor processor;
    auto spoiled = constantBlock(2, 64, {0.5f, 0.5f});
    // Two bad samples in one channel reach the shared detector, and a follower that stored a NaN
    // would keep it for good. Nothing is asked of the spoiled block itself, just of the one after
    // it.
    spoiled.setSample(0, 10, std::numeric_limits<float>::infinity());
    spoiled.setSample(0, 20, std::numeric_limits<float>::quiet_NaN());
    process(processor, spoiled);

    auto clean = constantBlock(2, 64, {0.25f, 0.25f});
    process(processor, clean);
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(std::isfinite(clean.getSample(0, i))) << i;
}
} // namespace
