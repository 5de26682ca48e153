/*
 * Checks what a host learns about the module without playing audio: the factory's description, the
 * buses, MIDI, latency and tail of an instance, and the error for a bundle that does not exist.
 */
#include "HostedFerrowick.h"
#include "Vst3Bundle.h"

#include <gtest/gtest.h>

TEST(Vst3Identity, FactoryDescribesOneStereoEffectByQuenmark)
{
    Vst3Bundle bundle{getFerrowickBundle()};
    juce::PluginDescription description;
    juce::String error;
    // The description comes from the bundle without the test creating an instance, and the error
    // text is printed if that fails.
    ASSERT_TRUE(bundle.describe(description, error)) << error;

    EXPECT_EQ(description.pluginFormatName, "VST3");
    EXPECT_EQ(description.name, "Ferrowick");
    EXPECT_EQ(description.manufacturerName, "Quenmark");
    EXPECT_EQ(description.version, "1.3.0");
    EXPECT_EQ(description.category, "Fx");
    EXPECT_FALSE(description.isInstrument);
    EXPECT_EQ(description.numInputChannels, 2);
    EXPECT_EQ(description.numOutputChannels, 2);
}

TEST(Vst3Identity, InstanceTakesNoMidiAndAddsNoLatencyOrTail)
{
    const auto plugin = createHostedFerrowick();
    ASSERT_NE(plugin, nullptr);

    EXPECT_EQ(plugin->getName(), "Ferrowick");
    EXPECT_FALSE(plugin->acceptsMidi());
    EXPECT_FALSE(plugin->producesMidi());

    // The bus counts are fatal checks, because the layout queries below need a bus 0 on each side.
    ASSERT_EQ(plugin->getBusCount(true), 1);
    ASSERT_EQ(plugin->getBusCount(false), 1);
    EXPECT_EQ(plugin->getChannelLayoutOfBus(true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ(plugin->getChannelLayoutOfBus(false, 0), juce::AudioChannelSet::stereo());

    // Latency and tail are reported once the module knows the rate it runs at.
    plugin->prepareToPlay(48000.0, 512);
    EXPECT_EQ(plugin->getLatencySamples(), 0);
    EXPECT_EQ(plugin->getTailLengthSeconds(), 0.0);
    plugin->releaseResources();
}

TEST(Vst3Identity, MissingBundleIsReportedNotLoaded)
{
    // A sibling of the real bundle gives a valid folder with a missing file. The result must be
    // null and the error must name that file.
    Vst3Bundle bundle{getFerrowickBundle().getSiblingFile("Absent.vst3")};
    juce::String error;
    EXPECT_EQ(bundle.createInstance(44100.0, 512, error), nullptr);
    EXPECT_TRUE(error.contains("Absent.vst3")) << error;
}
