/*
 * Examines the state that a host saves for the module: first its byte layout, compared with the
 * in-process processor's own blob, then a round trip into a new instance. Both tests set the same
 * five values first, and componentState unwraps the host's container when the inner bytes are
 * needed.
 */
#include "BrisvaneAudioProcessor.h"
#include "HostedFerrowick.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace
{
// Normalised values for punch, speed, release, input and output, all away from the defaults.
constexpr std::array<float, 5> changedValues{0.5f, 0.25f, 1.0f, 0.25f, 0.75f};

// These values are exact binary fractions, so later checks can compare floats for equality.
void setValues(juce::AudioProcessor& processor)
{
    for (size_t index = 0; index < changedValues.size(); ++index)
        processor.getParameters()[static_cast<int>(index)]->setValueNotifyingHost(
            changedValues[index]);
}

// The component's own state inside the host's saved state: the bytes a VST3 host stores.
juce::MemoryBlock componentState(const juce::MemoryBlock& hostState)
{
    // The host side stores XML in JUCE's binary form, with the component's bytes as Base64 text in
    // a child element. If either is missing, the result is an empty block, which the size checks
    // then reject.
    const auto xml = juce::AudioProcessor::getXmlFromBinary(hostState.getData(),
                                                            static_cast<int>(hostState.getSize()));
    juce::MemoryBlock component;

    if (xml != nullptr)
        if (const auto* child = xml->getChildByName("IComponent"))
            component.fromBase64Encoding(child->getAllSubText());

    return component;
}
} // namespace

TEST(Vst3State, ComponentStateIsTheBlobThenJucePrivateData)
{
    const auto hosted = createHostedFerrowick();
    ASSERT_NE(hosted, nullptr);
    setValues(*hosted);
    juce::MemoryBlock hostState;
    hosted->getStateInformation(hostState);
    const auto component = componentState(hostState);

    BrisvaneAudioProcessor inProcess;
    setValues(inProcess);
    juce::MemoryBlock blob;
    inProcess.getStateInformation(blob);

    // The XML text sits between 8 leading bytes and 1 closing byte, so anything up to 9 bytes
    // would hold no text.
    ASSERT_GT(blob.getSize(), 9u);
    ASSERT_GT(component.getSize(), blob.getSize());
    EXPECT_EQ(std::memcmp(component.getData(), blob.getData(), blob.getSize()), 0)
        << "component state starts with "
        << juce::String::toHexString(component.getData(), static_cast<int>(blob.getSize()));
    // Punch at 0.5 of its range must appear as 50.0, so the blob stores real values, not
    // normalised ones.
    const auto xmlText = juce::String::fromUTF8(static_cast<const char*>(blob.getData()) + 8,
                                                static_cast<int>(blob.getSize()) - 9);
    EXPECT_TRUE(xmlText.contains("<PARAM id=\"punch\" value=\"50.0\"/>")) << xmlText;

    // JUCE's block: 8 zero bytes, the private tree, its size as 8 bytes, then the identifier.
    const juce::String identifier = "JUCEPrivateData";
    const auto* bytes = static_cast<const char*>(component.getData());
    // What follows the blob is read from its end, because the tree's length is known only from the
    // size field. The identifier has 15 characters, so the tree takes trailerSize - 31 bytes.
    const auto trailerSize = component.getSize() - blob.getSize();
    const auto* trailer = bytes + blob.getSize();
    ASSERT_GT(trailerSize, 16u + identifier.length());

    EXPECT_EQ(juce::String(trailer + trailerSize - identifier.length(), identifier.length()),
              identifier);
    juce::int64 treeSize = 0;
    // The size field may lie at an unaligned address, so it is copied out instead of read through
    // a cast pointer.
    std::memcpy(&treeSize, trailer + trailerSize - identifier.length() - 8, 8);
    ASSERT_EQ(static_cast<size_t>(treeSize), trailerSize - 16 - identifier.length());
    EXPECT_EQ(juce::ByteOrder::littleEndianInt64(trailer), 0);

    const auto privateTree =
        juce::ValueTree::readFromData(trailer + 8, static_cast<size_t>(treeSize));
    EXPECT_EQ(privateTree.getType().toString(), identifier);
    // The fallback is true, so a missing property fails the check just as a switched-on bypass
    // would.
    EXPECT_FALSE(static_cast<bool>(privateTree.getProperty("Bypass", true)));
}

TEST(Vst3State, SavedStateRestoresIntoNewInstanceAndSavesTheSameBytes)
{
    juce::MemoryBlock saved;
    {
        // The first instance is gone before the second is made, so the values can travel only
        // through the saved bytes.
        const auto original = createHostedFerrowick();
        ASSERT_NE(original, nullptr);
        setValues(*original);
        original->getStateInformation(saved);
    }

    const auto restored = createHostedFerrowick();
    ASSERT_NE(restored, nullptr);
    restored->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));

    for (size_t index = 0; index < changedValues.size(); ++index)
        EXPECT_EQ(restored->getParameters()[static_cast<int>(index)]->getValue(),
                  changedValues[index])
            << restored->getParameters()[static_cast<int>(index)]->getName(100);

    juce::MemoryBlock savedAgain;
    restored->getStateInformation(savedAgain);
    // Equal bytes show that loading loses nothing and that saving adds nothing that varies between
    // instances.
    EXPECT_EQ(savedAgain, saved) << componentState(saved).toString() << "\nversus\n"
                                 << componentState(savedAgain).toString();
}
