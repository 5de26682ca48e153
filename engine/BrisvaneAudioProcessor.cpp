/*
 * Connects the host to the transient processing: it builds the parameter tree and turns parameter
 * changes into new targets for five smoothed values. prepareToPlay sizes the scratch buffers and
 * restarts the ramps, then parameterChanged keeps the targets current while blocks run. The block
 * process steps the same values, so both sides take smoothingLock. Several overrides merely give
 * the host fixed answers.
 */
#include "BrisvaneAudioProcessor.h"

#include "BrisvaneAudioProcessorEditor.h"

#include "ParameterIDs.h"

#include <mutex>

// The tree is built before the smoothed values, so the layout builder called here must touch no
// member. Listening starts in the body, once all members exist. "PARAMETERS" is also the tag that
// setStateInformation demands, so after a rename it would ignore states saved before.
BrisvaneAudioProcessor::BrisvaneAudioProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      apvts(*this, nullptr, juce::Identifier("PARAMETERS"), createParameterLayout())
{
    apvts.addParameterListener(punchParamID, this);
    apvts.addParameterListener(speedParamID, this);
    apvts.addParameterListener(releaseParamID, this);
    apvts.addParameterListener(inputParamID, this);
    apvts.addParameterListener(outputParamID, this);
}

BrisvaneAudioProcessor::~BrisvaneAudioProcessor()
{
    // Unsubscribe before any member goes, so no change reaches a half-destroyed processor.
    apvts.removeParameterListener(punchParamID, this);
    apvts.removeParameterListener(speedParamID, this);
    apvts.removeParameterListener(releaseParamID, this);
    apvts.removeParameterListener(inputParamID, this);
    apvts.removeParameterListener(outputParamID, this);
}

const juce::String BrisvaneAudioProcessor::getName() const
{
    return "Ferrowick";
}

bool BrisvaneAudioProcessor::acceptsMidi() const
{
    return false;
}
bool BrisvaneAudioProcessor::producesMidi() const
{
    return false;
}
bool BrisvaneAudioProcessor::isMidiEffect() const
{
    return false;
}
// The gain law multiplies the input, so silence in gives silence out and nothing rings on.
double BrisvaneAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

int BrisvaneAudioProcessor::getNumPrograms()
{
    return 1;
}
int BrisvaneAudioProcessor::getCurrentProgram()
{
    return 0;
}
void BrisvaneAudioProcessor::setCurrentProgram(int) {}
const juce::String BrisvaneAudioProcessor::getProgramName(int)
{
    return {};
}
void BrisvaneAudioProcessor::changeProgramName(int, const juce::String&) {}

// The scratch buffers stay allocated, so preparing again with no more channels or samples
// allocates none of them anew.
void BrisvaneAudioProcessor::releaseResources() {}

bool BrisvaneAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    // Mono to mono and stereo to stereo pass; mono to stereo is refused, as is an output without
    // an input.
    return layouts.getMainInputChannelSet() == output;
}

void BrisvaneAudioProcessor::prepareToPlay(double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    reserveScratchBuffers(getTotalNumInputChannels(), maximumExpectedSamplesPerBlock);
    sampleRate = static_cast<float>(newSampleRate);

    {
        const std::lock_guard<SmoothingLock> guard(smoothingLock);

        if (sampleRate > 0.0f)
        {
            // Every value restarts from its default, so a parameter away from it ramps in.
            smoothedPunch.setTargetValue(0.0f);
            smoothedSpeed.setTargetValue(0.0f);
            smoothedRelease.setTargetValue(5.0f);
            smoothedInputGain.setTargetValue(0.0f);
            smoothedOutputGain.setTargetValue(0.0f);

            // reset jumps to the target, so the defaults must be set first. At 44100 Hz its 0.001
            // s makes 44 steps, but a block takes only one, or two for release: a full ramp lasts
            // 44 blocks, or 22 for release.
            for (auto* value : {&smoothedPunch, &smoothedSpeed, &smoothedRelease,
                                &smoothedInputGain, &smoothedOutputGain})
                value->reset(sampleRate, 0.001f);
        }
    }

    // Must stay outside the scope above: it takes the same lock, which is not recursive and would
    // spin forever.
    updateSmoothedParameters();
}

// Any change rereads all five values; setTargetValue ignores an equal target, so the ramps of the
// others run on undisturbed.
void BrisvaneAudioProcessor::parameterChanged(const juce::String&, float)
{
    updateSmoothedParameters();
}

void BrisvaneAudioProcessor::updateSmoothedParameters()
{
    // The lookups stay outside the lock, which then covers only the five retargets.
    const float punch = apvts.getRawParameterValue(punchParamID)->load();
    const float speed = apvts.getRawParameterValue(speedParamID)->load();
    const float release = apvts.getRawParameterValue(releaseParamID)->load();
    const float input = apvts.getRawParameterValue(inputParamID)->load();
    const float output = apvts.getRawParameterValue(outputParamID)->load();

    const std::lock_guard<SmoothingLock> guard(smoothingLock);
    smoothedPunch.setTargetValue(punch);
    smoothedSpeed.setTargetValue(speed);
    smoothedRelease.setTargetValue(release);
    smoothedInputGain.setTargetValue(input);
    smoothedOutputGain.setTargetValue(output);
}

bool BrisvaneAudioProcessor::hasEditor() const
{
    return true;
}
juce::AudioProcessorEditor* BrisvaneAudioProcessor::createEditor()
{
    return new BrisvaneAudioProcessorEditor(*this, apvts);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BrisvaneAudioProcessor();
}
