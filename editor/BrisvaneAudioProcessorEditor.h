#pragma once

#include "BrisvaneAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The plug-in window: a fixed skin with three knobs and two gain fields.
class BrisvaneAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    BrisvaneAudioProcessorEditor(BrisvaneAudioProcessor& processor,
                                 juce::AudioProcessorValueTreeState& tree);
    ~BrisvaneAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void initializeControls();

    juce::Slider punchSlider;
    juce::Slider speedSlider;
    juce::Slider releaseSlider;
    juce::Label inputGainLabel;
    juce::Label outputGainLabel;

    // Declared after the knobs, so each attachment goes while its knob still exists.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> punchAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> speedAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> releaseAttachment;

    juce::AudioProcessorValueTreeState& valueTreeState;
    BrisvaneAudioProcessor& audioProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BrisvaneAudioProcessorEditor)
};
