/*
 * Checks what the processor reports to a host before any audio runs: the bus layouts it accepts,
 * its fixed answers about MIDI, latency and programs, and its state straight after construction.
 * The tests build their own processor, so none depends on another. Internal state is read through
 * the probe, the rest through the public JUCE interface.
 */
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// One row of the layout table. An empty array means there is no main bus at all, which is a
// different input from a bus that is present but disabled; the table covers both.
struct LayoutCase
{
    const char* name;
    juce::Array<Set> inputs;
    juce::Array<Set> outputs;
    bool accepted;
};

TEST(Processor, AcceptsOnlyEqualMonoOrStereoMainBuses)
{
    // Two discrete channels are refused although they number the same as stereo, so the decision
    // rests on the channel set and not on the channel count. The last row adds unequal second
    // buses to show that the main pair alone decides.
    const LayoutCase cases[] = {
        {"mono to mono", {Set::mono()}, {Set::mono()}, true},
        {"stereo to stereo", {Set::stereo()}, {Set::stereo()}, true},
        {"mono to stereo", {Set::mono()}, {Set::stereo()}, false},
        {"stereo to mono", {Set::stereo()}, {Set::mono()}, false},
        {"disabled to stereo", {Set::disabled()}, {Set::stereo()}, false},
        {"stereo to disabled", {Set::stereo()}, {Set::disabled()}, false},
        {"disabled to disabled", {Set::disabled()}, {Set::disabled()}, false},
        {"no input bus to mono", {}, {Set::mono()}, false},
        {"stereo to no output bus", {Set::stereo()}, {}, false},
        {"two discrete channels", {Set::discreteChannels(2)}, {Set::discreteChannels(2)}, false},
        {"5.1 to 5.1", {Set::create5point1()}, {Set::create5point1()}, false},
        {"extra buses are not examined",
         {Set::stereo(), Set::create5point1()},
         {Set::stereo(), Set::mono()},
         true},
    };

    // One processor can answer the whole table because the question does not apply the layout.
    BrisvaneAudioProcessor processor;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ(processor.isBusesLayoutSupported(layout), c.accepted) << c.name;
    }
}

TEST(Processor, StartsWithStereoBusesNamedInputAndOutput)
{
    BrisvaneAudioProcessor processor;
    ASSERT_EQ(processor.getBusCount(true), 1);
    ASSERT_EQ(processor.getBusCount(false), 1);
    EXPECT_EQ(processor.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor.getBus(true, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_EQ(processor.getBus(false, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_TRUE(processor.getBus(true, 0)->isEnabledByDefault());
    EXPECT_TRUE(processor.getBus(false, 0)->isEnabledByDefault());

    // Unlike the query above, setBusesLayout applies what it accepts. The refused mono to stereo
    // request must leave the earlier mono layout in place, which the final count of one output
    // channel shows.
    EXPECT_TRUE(processor.setBusesLayout({{Set::mono()}, {Set::mono()}}));
    EXPECT_FALSE(processor.setBusesLayout({{Set::mono()}, {Set::stereo()}}));
    EXPECT_EQ(processor.getTotalNumOutputChannels(), 1);
}

TEST(Processor, AnswersTheHostsFixedQuestions)
{
    BrisvaneAudioProcessor processor;
    EXPECT_EQ(processor.getName(), "Ferrowick");
    EXPECT_FALSE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_EQ(processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ(processor.getLatencySamples(), 0);
    EXPECT_EQ(processor.getNumPrograms(), 1);

    // Indices 1 and -1 lie outside the single program and must still give an empty name.
    for (int index : {0, 1, -1})
        EXPECT_EQ(processor.getProgramName(index), juce::String()) << index;

    // Selecting or renaming a program has no effect: the index stays 0 and the name stays empty.
    processor.setCurrentProgram(3);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    processor.changeProgramName(0, "Drums");
    EXPECT_EQ(processor.getProgramName(0), juce::String());
}

TEST(Processor, FactoryMakesAProcessorThatHoldsNoScratchStorageUntilPrepared)
{
    std::unique_ptr<juce::AudioProcessor> created{createPluginFilter()};
    // The factory returns the base type, while the probe needs the concrete one. The assertion
    // stops the test before a failed cast is dereferenced.
    auto* processor = dynamic_cast<BrisvaneAudioProcessor*>(created.get());
    ASSERT_NE(processor, nullptr);

    BrisvaneAudioProcessorProbe probe{*processor};
    for (auto* buffer : {&probe.wet(), &probe.dry(), &probe.fastBuffer(), &probe.slowBuffer()})
    {
        EXPECT_EQ(buffer->getNumChannels(), 0);
        EXPECT_EQ(buffer->getNumSamples(), 0);
    }
}

TEST(Processor, SmoothedValuesRestAtTheDefaultsAfterConstruction)
{
    BrisvaneAudioProcessor processor;
    BrisvaneAudioProcessorProbe probe{processor};

    // The pairs point at the processor's own values. Release is the one that rests away from zero,
    // at 5.
    const std::pair<juce::LinearSmoothedValue<float>*, float> expected[] = {
        {&probe.punch(), 0.0f},
        {&probe.speed(), 0.0f},
        {&probe.release(), 5.0f},
        {&probe.input(), 0.0f},
        {&probe.output(), 0.0f}};

    // Current and target must agree as well, otherwise a ramp would be pending before the first
    // block.
    for (const auto& [value, rest] : expected)
    {
        EXPECT_EQ(value->getCurrentValue(), rest);
        EXPECT_EQ(value->getTargetValue(), rest);
        EXPECT_FALSE(value->isSmoothing());
    }
    // A sample rate is already in place before prepareToPlay has been called.
    EXPECT_EQ(probe.sampleRate(), 44100.0f);
}
} // namespace
