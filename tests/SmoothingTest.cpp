/*
 * Pins down how parameter changes turn into ramps: when they jump, how long they run, and what
 * restarts them. Changes enter through setParameter or a direct notification, and the tests then
 * step the processor's own smoothed values through the probe, without processing audio. Ramp
 * lengths are counted in steps and compared with one millisecond at the prepared rate, so most
 * expectations depend on prepareToPlay having run first.
 */
#include "ParameterIDs.h"
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

namespace
{
// Steps a value until its ramp ends and returns how many steps that took.
int stepsToTarget(juce::LinearSmoothedValue<float>& value)
{
    // A value already at rest gives 0. Counting uses up the ramp, so the value sits on its target
    // afterwards.
    int steps = 0;
    while (value.isSmoothing())
    {
        value.getNextValue();
        ++steps;
    }
    return steps;
}

// The probe is initialised from the processor, so the processor has to be declared first.
struct Smoothing : testing::Test
{
    BrisvaneAudioProcessor processor;
    BrisvaneAudioProcessorProbe probe{processor};
};

TEST_F(Smoothing, ChangesTakeEffectAtOnceBeforeTheFirstPrepare)
{
    // No ramp length has been set yet, so the new target becomes the current value immediately.
    setParameter(processor, inputParamID, 12.0f);
    EXPECT_EQ(probe.input().getCurrentValue(), 12.0f);
    EXPECT_FALSE(probe.input().isSmoothing());
}

TEST_F(Smoothing, PrepareRampsAParameterAwayFromItsDefaultInQuarterDecibelSteps)
{
    setParameter(processor, inputParamID, 12.0f);
    processor.prepareToPlay(48000.0, 512);

    // Preparing puts the current value back to the default of 0 and leaves 12 as the target. At
    // 48000 Hz the ramp has 48 steps, so each one adds 12 / 48 = 0.25.
    EXPECT_EQ(probe.input().getCurrentValue(), 0.0f);
    for (int step = 1; step < 48; ++step)
        ASSERT_NEAR(probe.input().getNextValue(), 0.25f * static_cast<float>(step), 1.0e-4f)
            << "step " << step;
    // The 48th step returns the target itself instead of a sum, so rounding error is gone and
    // exact equality holds.
    EXPECT_EQ(probe.input().getNextValue(), 12.0f);
    EXPECT_FALSE(probe.input().isSmoothing());

    // Their targets equal their defaults, so there is nothing to ramp.
    for (auto* still : {&probe.punch(), &probe.speed(), &probe.release(), &probe.output()})
        EXPECT_FALSE(still->isSmoothing());
    EXPECT_EQ(probe.release().getCurrentValue(), 5.0f);
}

TEST_F(Smoothing, RampLengthFollowsTheSampleRate)
{
    // One millisecond, rounded down to whole steps: 44100 Hz gives 44.1 and so 44, while 500 Hz
    // gives 0.5 and so no ramp.
    const std::pair<double, int> cases[] = {{44100.0, 44},   {48000.0, 48}, {96000.0, 96},
                                            {192000.0, 192}, {1500.0, 1},   {500.0, 0}};

    for (const auto& [rate, steps] : cases)
    {
        processor.prepareToPlay(rate, 64);
        setParameter(processor, outputParamID, -6.0f);
        EXPECT_EQ(stepsToTarget(probe.output()), steps) << rate;
        // Going back to the default of 0 means the next prepare does not start a ramp of its own.
        setParameter(processor, outputParamID, 0.0f);
        stepsToTarget(probe.output());
    }

    // With no ramp, the value is there at once.
    processor.prepareToPlay(500.0, 64);
    setParameter(processor, punchParamID, 40.0f);
    EXPECT_EQ(probe.punch().getCurrentValue(), 40.0f);
}

TEST_F(Smoothing, ARateOfZeroOrBelowKeepsRampLengthAndCurrentValues)
{
    // Three steps of 0.25 are taken before the second prepare, so 0.75 and the remaining 48 - 3 =
    // 45 steps must survive it. The rate itself is still stored, even when it is zero or negative.
    for (double badRate : {0.0, -48000.0})
    {
        BrisvaneAudioProcessor fresh;
        BrisvaneAudioProcessorProbe p{fresh};
        fresh.prepareToPlay(48000.0, 512);
        setParameter(fresh, inputParamID, 12.0f);
        for (int i = 0; i < 3; ++i)
            p.input().getNextValue();

        fresh.prepareToPlay(badRate, 512);
        EXPECT_EQ(p.sampleRate(), static_cast<float>(badRate));
        EXPECT_NEAR(p.input().getCurrentValue(), 0.75f, 1.0e-5f);
        EXPECT_EQ(p.input().getTargetValue(), 12.0f);
        EXPECT_EQ(stepsToTarget(p.input()), 45);

        // Targets are still refreshed, with the old ramp length.
        setParameter(fresh, outputParamID, -6.0f);
        EXPECT_EQ(stepsToTarget(p.output()), 48);
    }
}

TEST_F(Smoothing, OtherChangesLeaveARampAloneButANewTargetRestartsIt)
{
    processor.prepareToPlay(48000.0, 512);
    setParameter(processor, inputParamID, 12.0f);
    for (int i = 0; i < 10; ++i)
        probe.input().getNextValue();

    setParameter(processor, punchParamID, 50.0f);
    EXPECT_NEAR(probe.input().getCurrentValue(), 2.5f, 1.0e-5f);
    // Ten of the 48 steps are used, and 38 remain. The punch change refreshes the input target
    // too, but with the same number, which does not restart a ramp.
    EXPECT_EQ(stepsToTarget(probe.input()), 38);

    setParameter(processor, inputParamID, 0.0f);
    for (int i = 0; i < 24; ++i)
        probe.input().getNextValue();
    // Halfway down from 12 to 0 the value is already about 6. Setting 6 still starts a full ramp
    // of 48 steps, because the new target is compared with the old target and not with the current
    // value.
    setParameter(processor, inputParamID, 6.0f);
    EXPECT_NEAR(probe.input().getCurrentValue(), 6.0f, 1.0e-4f);
    EXPECT_EQ(probe.input().getTargetValue(), 6.0f);
    EXPECT_EQ(stepsToTarget(probe.input()), 48);
}

TEST_F(Smoothing, ASecondPrepareRampsAgainFromTheDefault)
{
    processor.prepareToPlay(48000.0, 512);
    setParameter(processor, outputParamID, -6.0f);
    stepsToTarget(probe.output());
    ASSERT_EQ(probe.output().getCurrentValue(), -6.0f);

    // The rate has not changed, yet the current value returns to the default and the ramp to the
    // kept target runs again.
    processor.prepareToPlay(48000.0, 512);
    EXPECT_EQ(probe.output().getCurrentValue(), 0.0f);
    EXPECT_EQ(probe.output().getTargetValue(), -6.0f);
    EXPECT_EQ(stepsToTarget(probe.output()), 48);
    EXPECT_EQ(probe.output().getCurrentValue(), -6.0f);
}

TEST_F(Smoothing, ANotificationRefreshesAllFiveTargetsWhateverItNames)
{
    processor.prepareToPlay(44100.0, 512);
    // Values written without notification, then one notification naming another parameter.
    processor.apvts.getRawParameterValue(punchParamID)->store(30.0f);
    processor.apvts.getRawParameterValue(speedParamID)->store(40.0f);
    processor.apvts.getRawParameterValue(releaseParamID)->store(100.0f);
    processor.apvts.getRawParameterValue(inputParamID)->store(-3.0f);
    processor.apvts.getRawParameterValue(outputParamID)->store(3.0f);
    // The raw stores above notify nobody, so the targets move only now. Neither the unknown name
    // nor the value -1 is used: the targets come from the stored parameter values.
    probe.parameterChanged("nothing", -1.0f);

    EXPECT_EQ(probe.punch().getTargetValue(), 30.0f);
    EXPECT_EQ(probe.speed().getTargetValue(), 40.0f);
    EXPECT_EQ(probe.release().getTargetValue(), 100.0f);
    EXPECT_EQ(probe.input().getTargetValue(), -3.0f);
    EXPECT_EQ(probe.output().getTargetValue(), 3.0f);
    EXPECT_EQ(stepsToTarget(probe.release()), 44);
}
} // namespace
