/*
 * Moves the input and release parameters from a second thread while the main thread keeps
 * processing blocks, then checks that the smoothed values settle on what the parameters hold. The
 * processor is prepared before the thread starts, and the values are compared only after it has
 * been joined.
 */
#include "ParameterIDs.h"
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// One thread automates every parameter while the audio thread processes blocks. Run under
// ThreadSanitizer this shows that retargeting and stepping never touch the values at once.
TEST(SmoothingRace, ParameterChangesOnAnotherThreadWhileBlocksAreProcessed)
{
    BrisvaneAudioProcessor processor;
    BrisvaneAudioProcessorProbe probe{processor};
    processor.prepareToPlay(48000.0, 64);

    std::atomic<bool> done{false};
    std::thread automation{
        [&]
        {
            // Each thread has its own generator, because juce::Random is not safe to share between
            // threads.
            juce::Random random{42};
            for (int i = 0; i < 20000; ++i)
            {
                const auto& id = i % 2 == 0 ? inputParamID : releaseParamID;
                processor.apvts.getParameter(id)->setValueNotifyingHost(random.nextFloat());
            }
            done = true;
        }};

    juce::AudioBuffer<float> block{2, 64};
    juce::MidiBuffer midi;
    juce::Random random{7};
    while (!done)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 64; ++i)
                block.setSample(c, i, random.nextFloat() * 2.0f - 1.0f);
        processor.processBlock(block, midi);
    }
    // After the join no further targets can arrive, so the remaining blocks run undisturbed.
    automation.join();

    setParameter(processor, outputParamID, -6.0f);
    // These blocks give the last ramps time to finish, which is what allows exact comparison
    // below.
    for (int i = 0; i < 100; ++i)
        processor.processBlock(block, midi);

    EXPECT_EQ(probe.input().getCurrentValue(),
              processor.apvts.getRawParameterValue(inputParamID)->load());
    EXPECT_EQ(probe.release().getCurrentValue(),
              processor.apvts.getRawParameterValue(releaseParamID)->load());
    EXPECT_EQ(probe.output().getCurrentValue(), -6.0f);
}
} // namespace
