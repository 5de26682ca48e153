/*
 * Checks the two envelope followers by number, from the coefficients their times give to the level
 * they reach sample by sample. feed() sends one sample through processSample(), which overwrites
 * it with the follower's level, and hands that back. The level stays in the follower between
 * calls, so a test sets its times first and then builds on the samples fed before. Only the test
 * on rates sets a sample rate; the other expected numbers rest on a starting rate of 44100 Hz.
 */
#include "EnvelopeShaper.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

static_assert(!std::is_same_v<EnvelopeShaper, EnvelopeShaper2>);
static_assert(std::is_base_of_v<AudioDevEffect, EnvelopeShaper>);
static_assert(std::is_base_of_v<AudioDevEffect, EnvelopeShaper2>);

namespace
{
float feed(AudioDevEffect& follower, float sample)
{
    follower.processSample(sample);
    return sample;
}

TEST(EnvelopeShaper, CoefficientsAt44100Hz)
{
    // The coefficient is 1 - exp(-1 / samples): 5 ms at 44100 Hz is 220.5 samples, which gives
    // 0.0045249.
    const std::pair<float, float> cases[] = {
        {5.0f, 0.0045249f}, {20.0f, 0.0011331f}, {300.0f, 0.0000756f}, {100.0f, 0.00022673f}};

    for (const auto& [ms, coefficient] : cases)
    {
        EnvelopeShaper follower;
        follower.setAttackTime(ms);
        follower.setReleaseTime(ms);
        EXPECT_NEAR(follower.getAttackCoefficient(), coefficient, coefficient * 1.0e-3f) << ms;
        EXPECT_EQ(follower.getReleaseCoefficient(), follower.getAttackCoefficient()) << ms;
    }
}

TEST(EnvelopeShaper, NoTimeOrNoRateMeansFollowingAtOnce)
{
    for (float ms : {0.0f, -5.0f})
    {
        EnvelopeShaper2 follower;
        follower.setAttackTime(ms);
        follower.setReleaseTime(20.0f);
        EXPECT_EQ(follower.getAttackCoefficient(), 1.0f) << ms;
    }

    for (float rate : {0.0f, -44100.0f})
    {
        EnvelopeShaper follower;
        follower.setAttackTime(20.0f);
        follower.setReleaseTime(20.0f);
        follower.setSampleRate(rate);
        EXPECT_EQ(follower.getAttackCoefficient(), 1.0f) << rate;
        EXPECT_EQ(follower.getReleaseCoefficient(), 1.0f) << rate;
    }

    EnvelopeShaper follower;
    // The time is set before the rate here, so a new rate has to recompute the coefficient: 20 ms
    // at 88200 Hz is 1764 samples.
    follower.setAttackTime(20.0f);
    follower.setSampleRate(88200.0f);
    EXPECT_NEAR(follower.getAttackCoefficient(), 1.0f - std::exp(-1.0f / 1764.0f), 1.0e-9f);
}

TEST(EnvelopeShaper, ReleaseOf5MsFallsToOneOverEAfter221Samples)
{
    EnvelopeShaper follower;
    follower.setAttackTime(0.0f);
    follower.setReleaseTime(5.0f);
    ASSERT_EQ(feed(follower, 1.0f), 1.0f);

    float level = 0.0f;
    // 5 ms is 220.5 samples; at the next whole one the level is exp(-221 / 220.5) = 0.3670, just
    // under 1/e.
    for (int i = 0; i < 221; ++i)
        level = feed(follower, 0.0f);
    EXPECT_NEAR(level, 0.3670f, 1.0e-4f);
}

TEST(EnvelopeShaper, AttackOf20MsRisesTo63PercentAfter882Samples)
{
    EnvelopeShaper2 follower;
    follower.setAttackTime(20.0f);
    follower.setReleaseTime(5.0f);

    float level = 0.0f;
    for (int i = 0; i < 882; ++i)
        level = feed(follower, 1.0f);
    EXPECT_NEAR(level, 0.6321f, 1.0e-4f);
}

TEST(EnvelopeShaper, ZeroAttackTakesARiseInOneSample)
{
    EnvelopeShaper follower;
    follower.setAttackTime(0.0f);
    follower.setReleaseTime(300.0f);
    EXPECT_EQ(feed(follower, 0.5f), 0.5f);
    EXPECT_EQ(feed(follower, 0.75f), 0.75f);
}

TEST(EnvelopeShaper, AnEqualSampleTakesTheReleaseBranch)
{
    // A NaN attack coefficient would poison the level if the attack branch ran.
    EnvelopeShaper follower;
    follower.setAttackTime(0.0f);
    follower.setReleaseTime(5.0f);
    // With no attack time the level lands on exactly 0.5, which makes the next 0.5 an equal
    // sample.
    feed(follower, 0.5f);
    follower.setAttackTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(feed(follower, 0.5f), 0.5f);
    EXPECT_EQ(follower.getLevel(), 0.5f);
}

TEST(EnvelopeShaper, NonFiniteSamplesReceiveTheLevelAndLeaveItAlone)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();

    for (float bad : {nan, inf, -inf})
    {
        EnvelopeShaper follower;
        follower.setAttackTime(0.0f);
        follower.setReleaseTime(5.0f);
        feed(follower, 0.5f);

        EXPECT_EQ(feed(follower, bad), 0.5f) << bad;
        EXPECT_EQ(follower.getLevel(), 0.5f) << bad;

        // The next finite samples continue from the old level: a fall and a rise.
        const float fallen = feed(follower, 0.25f);
        EXPECT_TRUE(fallen < 0.5f && fallen > 0.25f) << bad;
        EXPECT_EQ(feed(follower, 0.9f), 0.9f) << bad;
    }
}

TEST(EnvelopeShaper, DecayStopsAboveZeroWhenDenormalsAreFlushed)
{
    const juce::ScopedNoDenormals noDenormals;
    EnvelopeShaper follower;
    follower.setAttackTime(0.0f);
    follower.setReleaseTime(5.0f);
    feed(follower, 1.0f);

    float level = 1.0f;
    // A step is the coefficient times the distance to the sample. Near a level of 2.6e-36 that
    // product drops below the smallest normal float, about 1.18e-38, and is flushed to zero, so
    // the level stands still. That takes some 18000 samples, hence the 20000.
    for (int i = 0; i < 20000; ++i)
        level = feed(follower, 0.0f);
    EXPECT_GT(level, 0.0f);
    EXPECT_LT(level, 1.0e-35f);
    EXPECT_EQ(feed(follower, 0.0f), level);
}
} // namespace
