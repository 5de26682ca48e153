/*
 * Compares the hosted module's parameters with a table of names, defaults and display texts, in
 * the order a host lists them, and expects the bypass last.
 */
#include "HostedFerrowick.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A normalised value from 0 to 1 and the text it must show. Release runs from 5 to 300, so 0.5 is
// 152.5 and shows as 153; Output at 0.75 is -24 + 0.75 * 48 = 12.00.
struct ValueText
{
    float normalised;
    const char* text;
};

struct ParameterRow
{
    const char* name;
    float normalisedDefault;
    std::vector<ValueText> texts;
};
} // namespace

TEST(Vst3Parameters, FiveAutomatableParametersThenBypass)
{
    const std::vector<ParameterRow> rows = {
        {"Punch", 0.0f, {{0.0f, "0.00"}, {0.5f, "50.00"}, {1.0f, "100.00"}}},
        {"Speed", 0.0f, {{0.0f, "0.00"}, {0.25f, "25.00"}, {1.0f, "100.00"}}},
        {"Release", 0.0f, {{0.0f, "5"}, {0.5f, "153"}, {1.0f, "300"}}},
        {"Input", 0.5f, {{0.0f, "-24.00"}, {0.5f, "0.00"}, {1.0f, "24.00"}}},
        {"Output", 0.5f, {{0.0f, "-24.00"}, {0.75f, "12.00"}, {1.0f, "24.00"}}},
    };

    const auto plugin = createHostedFerrowick();
    ASSERT_NE(plugin, nullptr);
    const auto& parameters = plugin->getParameters();
    // The extra one is the bypass. A wrong count stops the test before the loop indexes the list.
    ASSERT_EQ(parameters.size(), static_cast<int>(rows.size()) + 1);

    for (size_t index = 0; index < rows.size(); ++index)
    {
        const auto& row = rows[index];
        const auto* parameter = parameters[static_cast<int>(index)];
        SCOPED_TRACE(row.name);

        EXPECT_EQ(parameter->getName(100), row.name);
        EXPECT_EQ(parameter->getDefaultValue(), row.normalisedDefault);
        EXPECT_EQ(parameter->getValue(), row.normalisedDefault);
        EXPECT_TRUE(parameter->isAutomatable());

        for (const auto& valueText : row.texts)
            EXPECT_EQ(parameter->getText(valueText.normalised, 100), valueText.text)
                << "at " << valueText.normalised;
    }

    const auto* bypass = parameters.getLast();
    EXPECT_EQ(bypass->getName(100), "Bypass");
    // Pointers are compared: the last entry must be the very object the host uses for bypassing.
    EXPECT_EQ(bypass, plugin->getBypassParameter());
}
