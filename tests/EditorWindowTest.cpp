// The editor as a window: how it is created, its fixed size and layout, the knob colours it leaves
// on the shared look-and-feel, and closing it the way a host does.

#include "BrisvaneAudioProcessorEditor.h"
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
std::unique_ptr<juce::AudioProcessorEditor> openEditor(BrisvaneAudioProcessor& processor)
{
    return std::unique_ptr<juce::AudioProcessorEditor>(processor.createEditor());
}

// The five controls in the order they were added: punch, speed, release, input, output.
std::vector<juce::Rectangle<int>> controlBounds(const juce::Component& editor)
{
    std::vector<juce::Rectangle<int>> bounds;
    for (auto* control : editor.getChildren())
        bounds.push_back(control->getBounds());
    return bounds;
}

const std::vector<juce::Rectangle<int>> layout{{460, 146, 170, 170},
                                               {373, 241, 80, 80},
                                               {637, 241, 80, 80},
                                               {716, 166, 65, 20},
                                               {716, 195, 65, 20}};

TEST(EditorWindow, EveryRequestBuildsANewEditorOfTheSameProcessor)
{
    BrisvaneAudioProcessor processor;
    EXPECT_TRUE(processor.hasEditor());

    const auto first = openEditor(processor);
    const auto second = openEditor(processor);

    ASSERT_NE(dynamic_cast<BrisvaneAudioProcessorEditor*>(first.get()), nullptr);
    ASSERT_NE(dynamic_cast<BrisvaneAudioProcessorEditor*>(second.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->getAudioProcessor(), &processor);
    EXPECT_EQ(second->getAudioProcessor(), &processor);
}

TEST(EditorWindow, IsAFixed800By400WindowWithControlsAtFixedPlaces)
{
    BrisvaneAudioProcessor processor;
    const auto editor = openEditor(processor);

    // Placed by the constructor already, before anything shows the editor.
    EXPECT_FALSE(editor->isShowing());
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 800, 400));
    EXPECT_FALSE(editor->isResizable());
    EXPECT_EQ(controlBounds(*editor), layout);

    for (const auto size : {juce::Point<int>(1000, 300), juce::Point<int>(200, 900)})
    {
        editor->setSize(size.x, size.y);
        EXPECT_EQ(controlBounds(*editor), layout) << size.toString();
    }
}

TEST(EditorWindow, LeavesItsKnobColoursOnTheSharedDefaultLookAndFeel)
{
    auto& shared = juce::LookAndFeel::getDefaultLookAndFeel();
    for (const auto id : {juce::Slider::thumbColourId, juce::Slider::rotarySliderOutlineColourId,
                          juce::Slider::rotarySliderFillColourId})
        shared.setColour(id, juce::Colours::red);

    BrisvaneAudioProcessor processor;
    auto editor = openEditor(processor);
    juce::Slider elsewhere; // a knob of the same module that the editor never saw

    const auto expectKnobColours = [&](const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(shared.findColour(juce::Slider::thumbColourId).getARGB(), 0xffffffffu);
        EXPECT_EQ(shared.findColour(juce::Slider::rotarySliderOutlineColourId).getARGB(),
                  0x00ffffffu);
        EXPECT_EQ(shared.findColour(juce::Slider::rotarySliderFillColourId).getARGB(), 0x00ffffffu);
        EXPECT_EQ(elsewhere.findColour(juce::Slider::thumbColourId).getARGB(), 0xffffffffu);
    };

    expectKnobColours("while the editor is open");
    for (auto* control : editor->getChildren())
        EXPECT_FALSE(control->isColourSpecified(juce::Slider::thumbColourId));
    EXPECT_FALSE(editor->isColourSpecified(juce::Slider::thumbColourId));

    editor.reset();
    expectKnobColours("after the editor has closed");
}

TEST(EditorWindow, ClosingDetachesEveryKnob)
{
    BrisvaneAudioProcessor processor;

    // Opened and closed the way a host's plug-in wrapper does it.
    auto* editor = processor.createEditorIfNeeded();
    ASSERT_EQ(processor.getActiveEditor(), editor);
    delete editor;
    EXPECT_EQ(processor.getActiveEditor(), nullptr);

    // An attachment that outlived its knob would now reach a destroyed slider.
    setParameter(processor, "punch", 60.0f);
    setParameter(processor, "speed", 40.0f);
    setParameter(processor, "release", 200.0f);
    EXPECT_EQ(processor.apvts.getRawParameterValue("release")->load(), 200.0f);

    // And a new editor attaches afresh.
    const auto reopened = openEditor(processor);
    EXPECT_EQ(dynamic_cast<juce::Slider&>(*reopened->getChildComponent(0)).getValue(), 60.0);
}
} // namespace
