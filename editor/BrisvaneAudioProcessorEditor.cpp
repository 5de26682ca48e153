#include "BrisvaneAudioProcessorEditor.h"

#include "BinaryData.h"

BrisvaneAudioProcessorEditor::BrisvaneAudioProcessorEditor(BrisvaneAudioProcessor& processor,
                                                           juce::AudioProcessorValueTreeState& tree)
    : juce::AudioProcessorEditor(processor), valueTreeState(tree), audioProcessor(processor)
{
    initializeControls();

    // With no look-and-feel of our own this is the shared default one: every knob of the module
    // shows only its white thumb over the disc that the skin paints beneath it.
    auto& lookAndFeel = getLookAndFeel();
    lookAndFeel.setColour(juce::Slider::thumbColourId, juce::Colours::white);
    lookAndFeel.setColour(juce::Slider::rotarySliderOutlineColourId,
                          juce::Colours::transparentWhite);
    lookAndFeel.setColour(juce::Slider::rotarySliderFillColourId, juce::Colours::transparentWhite);

    setSize(800, 400);
}

BrisvaneAudioProcessorEditor::~BrisvaneAudioProcessorEditor() = default;

void BrisvaneAudioProcessorEditor::paint(juce::Graphics& g)
{
    // The cache decodes the skin once and hands out the same image on later paints.
    const auto skin = juce::ImageCache::getFromMemory(BinaryData::FERROWICK_SKIN_png,
                                                      BinaryData::FERROWICK_SKIN_pngSize);
    g.drawImage(skin, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
}

void BrisvaneAudioProcessorEditor::resized()
{
    // Fixed places that match the artwork, whatever the editor's size.
    punchSlider.setBounds(460, 146, 170, 170);
    speedSlider.setBounds(373, 241, 80, 80);
    releaseSlider.setBounds(637, 241, 80, 80);
    inputGainLabel.setBounds(716, 166, 65, 20);
    outputGainLabel.setBounds(716, 195, 65, 20);
}
