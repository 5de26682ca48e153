#include "HostedFerrowick.h"
#include "ReferenceFile.h"
#include "RenderCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>

namespace
{
// Linux and Windows take exp and pow from different C libraries, whose results may differ in the
// last bit; the followers carry such a difference on for a while, and the gain law scales it with
// the sample. Anything more than this, relative to each sample, is a real change of the path.
constexpr double tolerance = 1.0e-5;

const LinuxReference& getLinuxReference()
{
    static const auto reference = readLinuxReference(juce::File(FERROWICK_LINUX_REFERENCE));
    return reference;
}

juce::MemoryBlock getComponentState(juce::AudioProcessor& hosted)
{
    juce::MemoryBlock hostState;
    hosted.getStateInformation(hostState);
    juce::MemoryBlock component;

    if (const auto xml = juce::AudioProcessor::getXmlFromBinary(
            hostState.getData(), static_cast<int>(hostState.getSize())))
        component.fromBase64Encoding(xml->getChildElementAllSubText("IComponent", {}));

    return component;
}

struct RenderComparison
{
    double largest = 0.0; // relative to the Linux sample
    int largestAt = 0;
    int largestChannel = 0;
    float largestAbsolute = 0.0f;
    int identical = 0;
    int shaped = 0; // samples the reference changed from the input
};

RenderComparison compareRenders(const juce::AudioBuffer<float>& output,
                                const juce::AudioBuffer<float>& expected,
                                const juce::AudioBuffer<float>& input)
{
    RenderComparison comparison;

    for (int channel = 0; channel < output.getNumChannels(); ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
        {
            const float want = expected.getSample(channel, i);
            const float got = output.getSample(channel, i);
            comparison.identical += std::memcmp(&got, &want, sizeof(float)) == 0;
            comparison.shaped += want != input.getSample(channel, i);

            // Anything not finite from the module counts as infinitely far off.
            const double difference = std::isfinite(got) ? std::abs(static_cast<double>(got) - want)
                                                         : std::numeric_limits<double>::infinity();
            const double relative =
                difference == 0.0 ? 0.0 : difference / std::max(std::abs(want), FLT_MIN);
            comparison.largestAbsolute =
                std::max(comparison.largestAbsolute, static_cast<float>(difference));

            if (relative > comparison.largest)
            {
                comparison.largest = relative;
                comparison.largestAt = i;
                comparison.largestChannel = channel;
            }
        }

    return comparison;
}

class LinuxReferenceAudio : public testing::TestWithParam<size_t>
{
};
} // namespace

TEST_P(LinuxReferenceAudio, ModuleGivesTheLinuxOutputToFloatRounding)
{
    const auto& reference = getLinuxReference();
    ASSERT_EQ(reference.renders.size(), getRenderCases().size())
        << "no reference from ferrowick-linux-reference at " << FERROWICK_LINUX_REFERENCE;
    const auto& renderCase = getRenderCases()[GetParam()];
    const auto& expected = reference.renders[GetParam()];

    const auto hosted = createHostedFerrowick();
    ASSERT_NE(hosted, nullptr);
    const auto output = runRenderCase(*hosted, renderCase);
    ASSERT_EQ(output.getNumChannels(), expected.getNumChannels());
    ASSERT_EQ(output.getNumSamples(), expected.getNumSamples());
    const auto comparison = compareRenders(output, expected, makeRenderInput(renderCase));
    const int total = output.getNumChannels() * output.getNumSamples();
    std::cout << "[ figures  ] " << renderCase.name << ": largest difference from Linux "
              << comparison.largestAbsolute << ", relative " << comparison.largest << " at sample "
              << comparison.largestAt << " of channel " << comparison.largestChannel << "; "
              << comparison.identical << " of " << total << " samples bit-identical\n";

    EXPECT_LE(comparison.largest, tolerance)
        << "Windows " << output.getSample(comparison.largestChannel, comparison.largestAt)
        << ", Linux " << expected.getSample(comparison.largestChannel, comparison.largestAt);
    // A module that let the audio through untouched would fail above only by luck.
    EXPECT_GT(comparison.shaped, total / 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinuxReferenceAudio,
                         testing::Range<size_t>(0, getRenderCases().size()),
                         [](const testing::TestParamInfo<size_t>& info)
                         { return std::string(getRenderCases()[info.param].name); });

TEST(LinuxReferenceState, ModuleSavesTheLinuxBytesAndRestoresThem)
{
    const auto& reference = getLinuxReference();
    ASSERT_FALSE(reference.state.isEmpty())
        << "no reference from ferrowick-linux-reference at " << FERROWICK_LINUX_REFERENCE;
    const auto& values = getRenderCases().front().firstValues;

    const auto saving = createHostedFerrowick();
    ASSERT_NE(saving, nullptr);
    setRenderValues(*saving, values);
    const auto saved = getComponentState(*saving);
    std::cout << "[ figures  ] state: " << reference.state.getSize() << " bytes from Linux, "
              << saved.getSize() << " bytes of component state from the Windows module\n";

    // The module's state is the same blob, then JUCE's own block.
    ASSERT_GT(saved.getSize(), reference.state.getSize());
    EXPECT_EQ(std::memcmp(saved.getData(), reference.state.getData(), reference.state.getSize()), 0)
        << saved.toString() << "\nversus Linux\n"
        << reference.state.toString();

    // A project saved on Linux holds just the blob as the component's state.
    juce::XmlElement hostState("VST3PluginState");
    hostState.createNewChildElement("IComponent")
        ->addTextElement(reference.state.toBase64Encoding());
    juce::MemoryBlock fromLinux;
    juce::AudioProcessor::copyXmlToBinary(hostState, fromLinux);

    const auto restored = createHostedFerrowick();
    ASSERT_NE(restored, nullptr);
    restored->setStateInformation(fromLinux.getData(), static_cast<int>(fromLinux.getSize()));

    // What the host shows for each parameter, read back through the controller.
    for (int index = 0; index < static_cast<int>(values.size()); ++index)
    {
        const auto* before = saving->getParameters()[index];
        const auto* after = restored->getParameters()[index];
        EXPECT_EQ(after->getCurrentValueAsText(), before->getCurrentValueAsText())
            << after->getName(100);
    }
    EXPECT_EQ(getComponentState(*restored), saved);
}
