// What the knobs and gain fields show when the editor opens, and how they follow the parameters
// while it is open.

#include "BrisvaneAudioProcessorEditor.h"
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Texts = std::vector<juce::String>;

// The editor adds its controls in this order.
enum Control
{
    punch,
    speed,
    release,
    input,
    output
};

struct OpenEditor
{
    explicit OpenEditor(BrisvaneAudioProcessor& processor) : editor(processor.createEditor()) {}

    juce::Slider& knob(Control c) const
    {
        return dynamic_cast<juce::Slider&>(*editor->getChildComponent(c));
    }
    juce::Label& field(Control c) const
    {
        return dynamic_cast<juce::Label&>(*editor->getChildComponent(c));
    }

    // The value box that a knob shows above itself.
    juce::String box(Control c) const
    {
        for (auto* child : knob(c).getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(child))
                return label->getText();
        return "(no value box)";
    }

    std::vector<juce::String> texts() const
    {
        return {box(punch), box(speed), box(release), field(input).getText(),
                field(output).getText()};
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

juce::MemoryBlock saveState(BrisvaneAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation(blob);
    return blob;
}

TEST(EditorControls, ShowTheParameterValuesOfTheMomentTheyOpen)
{
    BrisvaneAudioProcessor processor;
    EXPECT_EQ(OpenEditor(processor).texts(),
              Texts({"0.00 %", "0.00 %", "5 ms", "0.00 dB", "0.00 dB"}));

    setParameter(processor, "punch", 37.5f);
    setParameter(processor, "speed", 100.0f);
    setParameter(processor, "release", 300.0f);
    setParameter(processor, "input", -24.0f);
    setParameter(processor, "output", 24.0f);
    const OpenEditor reopened(processor);
    EXPECT_EQ(reopened.texts(), Texts({"37.50 %", "100.00 %", "300 ms", "-24.00 dB", "24.00 dB"}));
    EXPECT_EQ(reopened.knob(punch).getValue(), 37.5);
    EXPECT_EQ(reopened.knob(release).getValue(), 300.0);
}

TEST(EditorControls, OpeningWritesNothingIntoTheParameterTree)
{
    BrisvaneAudioProcessor processor;
    setParameter(processor, "input", -3.5f);
    const auto before = processor.apvts.copyState().createCopy();

    const OpenEditor open(processor);

    // A field whose initial text ran its handler would leave that text in the tree.
    EXPECT_TRUE(processor.apvts.copyState().isEquivalentTo(before));
}

TEST(EditorControls, ShowAStateThatTheHostRestoredBeforeOpening)
{
    BrisvaneAudioProcessor savedFrom;
    setParameter(savedFrom, "punch", 12.34f);
    setParameter(savedFrom, "release", 42.0f);
    setParameter(savedFrom, "output", -24.0f);

    // A typed text kept as the stored value is shown as the number it reads as.
    const auto saved = saveState(savedFrom);
    auto xml = BrisvaneAudioProcessor::getXmlFromBinary(saved.getData(),
                                                        static_cast<int>(saved.getSize()));
    ASSERT_NE(xml, nullptr);
    xml->getChildByAttribute("id", "input")->setAttribute("value", "6 dB");
    juce::MemoryBlock blob;
    BrisvaneAudioProcessor::copyXmlToBinary(*xml, blob);

    BrisvaneAudioProcessor restored;
    restored.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));

    EXPECT_EQ(OpenEditor(restored).texts(),
              Texts({"12.34 %", "0.00 %", "42 ms", "6.00 dB", "-24.00 dB"}));
}

TEST(EditorControls, AutomationTurnsTheKnobsButLeavesTheFieldsAlone)
{
    BrisvaneAudioProcessor processor;
    const OpenEditor open(processor);

    setParameter(processor, "punch", 50.0f);
    setParameter(processor, "speed", 0.25f);
    setParameter(processor, "release", 120.0f);
    setParameter(processor, "input", 12.0f);
    setParameter(processor, "output", -6.0f);

    EXPECT_EQ(open.texts(), Texts({"50.00 %", "0.25 %", "120 ms", "0.00 dB", "0.00 dB"}));
    EXPECT_EQ(open.knob(punch).getValue(), 50.0);
    EXPECT_EQ(open.knob(speed).getValue(), 0.25f);
    EXPECT_EQ(open.knob(release).getValue(), 120.0);

    // The other way round: turning a knob sets its parameter.
    open.knob(speed).setValue(75.0, juce::sendNotificationSync);
    EXPECT_EQ(processor.apvts.getRawParameterValue("speed")->load(), 75.0f);

    // Only a new editor reads the gains afresh.
    EXPECT_EQ(OpenEditor(processor).texts(),
              Texts({"50.00 %", "75.00 %", "120 ms", "12.00 dB", "-6.00 dB"}));
}
} // namespace
