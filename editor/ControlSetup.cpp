#include "BrisvaneAudioProcessorEditor.h"

#include "ParameterIDs.h"

#include <cmath>
#include <functional>

namespace
{
using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

// Two decimals with a point whatever the locale, then the unit.
juce::String gainFieldText(float decibels)
{
    return juce::String(static_cast<double>(decibels), 2) + " dB";
}

// The suffix goes in before the attachment, so the box shows it from the first paint.
std::unique_ptr<SliderAttachment> setUpKnob(juce::Component& editor, juce::Slider& knob,
                                            const juce::String& suffix,
                                            juce::AudioProcessorValueTreeState& tree,
                                            const juce::String& parameterID)
{
    knob.setSliderStyle(juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle(juce::Slider::TextBoxAbove, false, knob.getTextBoxWidth(),
                         knob.getTextBoxHeight());
    knob.setTextValueSuffix(suffix);
    editor.addAndMakeVisible(knob);
    return std::make_unique<SliderAttachment>(tree, parameterID, knob);
}

// The handler goes in after the initial text, so that text never runs it.
void setUpGainField(juce::Component& editor, juce::Label& field,
                    juce::AudioProcessorValueTreeState& tree, const juce::String& parameterID,
                    std::function<void()> textHandler)
{
    field.setEditable(true, false, false);
    field.setText(gainFieldText(tree.getRawParameterValue(parameterID)->load()),
                  juce::dontSendNotification);
    field.onTextChange = std::move(textHandler);
    field.setJustificationType(juce::Justification::horizontallyCentred);
    field.setColour(juce::Label::textColourId, juce::Colours::white);
    field.setColour(juce::Label::outlineColourId, juce::Colours::white);
    editor.addAndMakeVisible(field);
}

// Hands the committed text to the tree as typed, which reads the number and limits it, then
// shows what the parameter made of it rather than what was typed.
void commitGainText(juce::AudioProcessorValueTreeState& tree, const juce::String& parameterID,
                    juce::Label& field)
{
    // The tree would take "nan" for a number and store it in the parameter; such a text is
    // dropped and the field shows the value the parameter keeps.
    if (!std::isnan(field.getTextValue().toString().getDoubleValue()))
        tree.getParameterAsValue(parameterID).setValue(field.getTextValue().getValue());

    field.setText(gainFieldText(tree.getRawParameterValue(parameterID)->load()),
                  juce::dontSendNotification);
}
} // namespace

void BrisvaneAudioProcessorEditor::initializeControls()
{
    punchAttachment = setUpKnob(*this, punchSlider, " %", valueTreeState, "punch");
    speedAttachment = setUpKnob(*this, speedSlider, " %", valueTreeState, "speed");
    releaseAttachment = setUpKnob(*this, releaseSlider, " ms", valueTreeState, "release");

    setUpGainField(*this, inputGainLabel, audioProcessor.apvts, inputParamID,
                   [this] { commitGainText(audioProcessor.apvts, inputParamID, inputGainLabel); });
    setUpGainField(*this, outputGainLabel, audioProcessor.apvts, outputParamID,
                   [this]
                   { commitGainText(audioProcessor.apvts, outputParamID, outputGainLabel); });
}
