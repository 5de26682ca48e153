/*
 * Plays fixed cases through an audio processor so that the outputs of two builds can be compared.
 * A case's input comes from a seeded generator, goes through in blocks of uneven length and meets
 * one parameter change on the way. The seed, the order of the random draws, the block lengths and
 * the point of the change all shape the result, so a change to one of them calls for a newly
 * written reference file.
 */
#include "RenderCases.h"

#include <algorithm>

namespace
{
// No entry of blockLengths may exceed this: the processor is prepared for it and the block buffer
// is allocated at this size.
constexpr int maxBlockSize = 512;

// Block lengths a host hands over, cycled through.
constexpr std::array<int, 6> blockLengths{512, 64, 1, 300, 128, 37};
} // namespace

// Parameters are found by position, not by ID, so the processor has to list these five first and
// in this order.
void setRenderValues(juce::AudioProcessor& processor, const std::array<float, 5>& values)
{
    for (size_t index = 0; index < values.size(); ++index)
        processor.getParameters()[static_cast<int>(index)]->setValueNotifyingHost(values[index]);
}

const std::vector<RenderCase>& getRenderCases()
{
    // Defaults are 0, 0, 0, 0.5, 0.5. The later values move every parameter, ends included.
    static const std::vector<RenderCase> cases{
        {"Stereo44100",
         44100.0,
         2,
         {0.6f, 0.3f, 0.2f, 0.55f, 0.45f},
         {1.0f, 0.0f, 1.0f, 0.5f, 0.6f}},
        {"Mono48000", 48000.0, 1, {0.35f, 0.8f, 0.05f, 0.4f, 0.5f}, {0.9f, 1.0f, 0.5f, 0.7f, 0.3f}},
        {"Stereo96000",
         96000.0,
         2,
         {1.0f, 0.5f, 0.6f, 0.75f, 0.25f},
         {0.2f, 0.1f, 0.0f, 0.0f, 1.0f}},
    };
    return cases;
}

juce::AudioBuffer<float> makeRenderInput(const RenderCase& renderCase)
{
    const int numSamples = static_cast<int>(renderCase.sampleRate);
    // Whole-number division: 4900 samples at 44100 Hz, but 5333 at 48000 Hz, where a tenth hit
    // starts at sample 47997.
    const int hitSpacing = numSamples / 9;
    juce::AudioBuffer<float> input(renderCase.numChannels, numSamples);
    // One generator runs on through the channels, so the second channel gets different noise from
    // the first.
    juce::Random random(20240601);

    for (int channel = 0; channel < renderCase.numChannels; ++channel)
    {
        float* samples = input.getWritePointer(channel);
        float level = 0.0f;
        // A slow triangle as the tone under the hits, a different one on each channel.
        float tone = 0.0f;
        // The first channel's tone climbs from 0 to its limit in about 80 samples, the second's in
        // about 40.
        float toneStep = 0.0005f * static_cast<float>(channel + 1);

        for (int i = 0; i < numSamples; ++i)
        {
            if (i % hitSpacing == 0)
                level = 0.2f + 0.7f * random.nextFloat();

            // The limit is tested before the step, so the tone goes past it by up to one step
            // before it turns.
            if (tone > 0.04f || tone < -0.04f)
                toneStep = -toneStep;
            tone += toneStep;

            samples[i] = level * (random.nextFloat() * 2.0f - 1.0f) + tone;
            // At 44100 Hz a hit has fallen to about 9 % of its level when the next one starts.
            level *= 0.9995f;
        }
    }

    return input;
}

juce::AudioBuffer<float> runRenderCase(juce::AudioProcessor& processor,
                                       const RenderCase& renderCase)
{
    const auto set = renderCase.numChannels == 1 ? juce::AudioChannelSet::mono()
                                                 : juce::AudioChannelSet::stereo();
    // Starts as the input; each stretch is read from here and then overwritten with its processed
    // version.
    auto output = makeRenderInput(renderCase);

    // An empty buffer tells the caller that the layout was refused.
    if (!processor.setBusesLayout({{set}, {set}}))
        return {};

    setRenderValues(processor, renderCase.firstValues);
    processor.setRateAndBufferSizeDetails(renderCase.sampleRate, maxBlockSize);
    processor.prepareToPlay(renderCase.sampleRate, maxBlockSize);

    const int numSamples = output.getNumSamples();
    juce::AudioBuffer<float> block(renderCase.numChannels, maxBlockSize);
    juce::MidiBuffer midi;
    bool movedLater = false;

    for (int start = 0, blockIndex = 0; start < numSamples; ++blockIndex)
    {
        // The change waits for a block boundary. The six lengths add up to 1042, so with 44100
        // samples it comes at sample 22394, not at 22050.
        if (!movedLater && start >= numSamples / 2)
        {
            setRenderValues(processor, renderCase.laterValues);
            movedLater = true;
        }

        // The last block is cut to what is left, 336 samples out of 44100.
        const int length =
            std::min(blockLengths[static_cast<size_t>(blockIndex) % blockLengths.size()],
                     numSamples - start);
        // The final true avoids reallocation, so the block shrinks and grows within the memory it
        // got at maxBlockSize.
        block.setSize(renderCase.numChannels, length, false, false, true);
        for (int channel = 0; channel < renderCase.numChannels; ++channel)
            block.copyFrom(channel, 0, output, channel, start, length);

        processor.processBlock(block, midi);

        for (int channel = 0; channel < renderCase.numChannels; ++channel)
            output.copyFrom(channel, start, block, channel, 0, length);

        start += length;
    }

    processor.releaseResources();
    return output;
}
