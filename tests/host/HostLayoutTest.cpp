#include "HostedFerrowick.h"

#include <gtest/gtest.h>

TEST(Vst3Layouts, AcceptsMonoAndStereoOnlyWithEqualSides)
{
    // VST3 has no disabled layout: a host deactivates a bus by a call of its own, which JUCE's
    // wrapper accepts whatever the layout rule says, so disabled buses are not asked here.
    using Set = juce::AudioChannelSet;
    const Set sets[] = {Set::mono(),         Set::stereo(),        Set::createLCR(),
                        Set::quadraphonic(), Set::create5point1(), Set::create7point1()};

    const auto plugin = createHostedFerrowick();
    ASSERT_NE(plugin, nullptr);

    for (const auto& input : sets)
        for (const auto& output : sets)
        {
            const bool expected =
                input == output && (input == Set::mono() || input == Set::stereo());
            EXPECT_EQ(plugin->checkBusesLayoutSupported({{input}, {output}}), expected)
                << input.getDescription() << " to " << output.getDescription();
        }

    ASSERT_TRUE(plugin->setBusesLayout({{Set::mono()}, {Set::mono()}}));
    EXPECT_EQ(plugin->getTotalNumInputChannels(), 1);
    EXPECT_EQ(plugin->getTotalNumOutputChannels(), 1);
}
