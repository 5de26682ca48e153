/*
 * Pins down the five parameters as a host and a saved session see them: their ids, order, ranges,
 * defaults, texts and snapping. Expected values are in real units, while the parameter objects
 * work in 0 to 1, so the tests convert between the two. Each test that needs a processor builds
 * its own, so changed values do not leak into the next test.
 */
#include "BrisvaneAudioProcessor.h"
#include "ParameterIDs.h"

#include <gtest/gtest.h>

namespace
{
struct ParameterRow
{
    const char* id;
    const char* name;
    // normalisedDefault is (defaultValue - start) / (end - start): for input, (0 + 24) / 48 = 0.5.
    float start, end, interval, defaultValue, normalisedDefault;
};

// The row order is the parameter index order, because the layout test pairs rows and parameters by
// index.
const ParameterRow parameterTable[] = {
    {"punch", "Punch", 0.0f, 100.0f, 0.01f, 0.0f, 0.0f},
    {"speed", "Speed", 0.0f, 100.0f, 0.01f, 0.0f, 0.0f},
    {"release", "Release", 5.0f, 300.0f, 1.0f, 5.0f, 0.0f},
    {"input", "Input", -24.0f, 24.0f, 0.01f, 0.0f, 0.5f},
    {"output", "Output", -24.0f, 24.0f, 0.01f, 0.0f, 0.5f},
};

TEST(Parameters, IdConstantsHoldTheirTexts)
{
    // The texts are spelled out again here because saved state finds a parameter by its id; a
    // changed id would no longer match older sessions.
    const std::pair<const juce::String*, const char*> constants[] = {
        {&punchParamID, "punch"},    {&punchParamName, "Punch"},   {&speedParamID, "speed"},
        {&speedParamName, "Speed"},  {&releaseParamID, "release"}, {&releaseParamName, "Release"},
        {&inputParamID, "input"},    {&inputParamName, "Input"},   {&outputParamID, "output"},
        {&outputParamName, "Output"}};

    for (const auto& [constant, text] : constants)
        EXPECT_EQ(*constant, text);
}

TEST(Parameters, LayoutMatchesTheTableInIndexOrder)
{
    BrisvaneAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // This has to stop the test on failure, since the loop below indexes five entries.
    ASSERT_EQ(parameters.size(), 5);

    for (int index = 0; index < 5; ++index)
    {
        const auto& row = parameterTable[index];
        SCOPED_TRACE(row.id);
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*>(parameters[index]);
        ASSERT_NE(parameter, nullptr);
        // AudioParameterFloat makes its overrides of getValue() and getDefaultValue() private, so
        // they are reached through the base class.
        const juce::AudioProcessorParameter& base = *parameter;

        EXPECT_EQ(parameter->getParameterID(), row.id);
        EXPECT_EQ(parameter->getName(100), row.name);
        EXPECT_EQ(parameter->getVersionHint(), 1);
        EXPECT_EQ(processor.apvts.getParameter(row.id), parameter);

        const auto& range = parameter->getNormalisableRange();
        EXPECT_EQ(range.start, row.start);
        EXPECT_EQ(range.end, row.end);
        EXPECT_EQ(range.interval, row.interval);
        EXPECT_EQ(range.skew, 1.0f);
        EXPECT_FALSE(range.symmetricSkew);

        // get() answers in real units, the two calls on base in 0 to 1.
        EXPECT_EQ(parameter->get(), row.defaultValue);
        EXPECT_EQ(base.getDefaultValue(), row.normalisedDefault);
        EXPECT_EQ(base.getValue(), row.normalisedDefault);

        EXPECT_TRUE(parameter->isAutomatable());
        EXPECT_FALSE(parameter->isMetaParameter());
        EXPECT_FALSE(parameter->isOrientationInverted());
        EXPECT_EQ(parameter->getLabel(), juce::String());
        EXPECT_EQ(parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
    }
}

TEST(Parameters, ShowValuesAsBareNumbersWithTheirStepsDecimals)
{
    struct TextCase
    {
        const char* id;
        float normalised;
        const char* text;
    };
    // An interval of 0.01 shows two decimals and an interval of 1 none. For output, 0.25 is -24 +
    // 0.25 * 48 = -12.00.
    const TextCase cases[] = {
        {"punch", 0.0f, "0.00"},     {"punch", 1.0f, "100.00"}, {"punch", 0.5f, "50.00"},
        {"speed", 0.25f, "25.00"},   {"release", 0.0f, "5"},    {"release", 1.0f, "300"},
        {"input", 0.0f, "-24.00"},   {"input", 0.5f, "0.00"},   {"input", 1.0f, "24.00"},
        {"output", 0.25f, "-12.00"},
    };

    BrisvaneAudioProcessor processor;
    for (const auto& c : cases)
        EXPECT_EQ(processor.apvts.getParameter(c.id)->getText(c.normalised, 1024), c.text)
            << c.id << " at " << c.normalised;
}

TEST(Parameters, SnapToRangeAndGrid)
{
    struct SnapCase
    {
        const char* id;
        float given;
        float expected;
    };
    // Steps count from the start of the range: 7.6 lies 2.6 above 5, which rounds to 3 steps and
    // gives 8. The release cases share one processor, so -3 has to bring the value down from 300
    // and cannot pass on the default of 5.
    const SnapCase cases[] = {
        {"release", 7.6f, 8.0f},    {"release", 1000.0f, 300.0f}, {"release", -3.0f, 5.0f},
        {"punch", 1000.0f, 100.0f}, {"input", -30.0f, -24.0f},    {"output", 3.14159f, 3.14f},
    };

    BrisvaneAudioProcessor processor;
    for (const auto& c : cases)
    {
        auto* parameter = processor.apvts.getParameter(c.id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(c.given));
        // The value has been through 0 to 1 and back in float, so it may miss the grid by a
        // rounding error.
        EXPECT_NEAR(processor.apvts.getRawParameterValue(c.id)->load(), c.expected, 1.0e-4f)
            << c.id << " given " << c.given;
    }
}

TEST(Parameters, ReadTypedTextAsNumbers)
{
    BrisvaneAudioProcessor processor;
    auto* input = processor.apvts.getParameter("input");
    // getValueForText() returns the 0 to 1 value, (12.5 + 24) / 48 for the first text, so it is
    // converted back before comparing.
    EXPECT_FLOAT_EQ(input->convertFrom0to1(input->getValueForText("12.5")), 12.5f);
    EXPECT_FLOAT_EQ(input->convertFrom0to1(input->getValueForText("-3")), -3.0f);
}
} // namespace
