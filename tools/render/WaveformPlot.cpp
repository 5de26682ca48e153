/*
 * Draws two audio buffers as stacked, labelled waveforms in one image. The plot function first
 * finds the largest magnitude in both buffers, then cuts a label strip and a panel off the
 * remaining area for each buffer and hands the panel to the column drawer. Both panels are divided
 * by that same magnitude, so their heights can be compared directly.
 */
#include "WaveformPlot.h"

namespace
{
constexpr int plotWidth = 1600;
constexpr int panelHeight = 360;
constexpr int labelHeight = 28;

// One column per pixel: the smallest and largest sample of every channel under it.
void drawWaveform(juce::Graphics& g, const juce::AudioBuffer<float>& audio,
                  juce::Rectangle<int> area, float scale, juce::Colour colour)
{
    const float centre = static_cast<float>(area.getCentreY());
    const float halfHeight = static_cast<float>(area.getHeight()) * 0.5f;
    const int numSamples = audio.getNumSamples();

    g.setColour(juce::Colours::grey.withAlpha(0.5f));
    g.drawHorizontalLine(area.getCentreY(), static_cast<float>(area.getX()),
                         static_cast<float>(area.getRight()));
    g.setColour(colour);

    for (int x = 0; x < area.getWidth() && numSamples > 0; ++x)
    {
        // The product is 64-bit because it outgrows an int on long files: at 1580 columns that
        // happens past about 1.36 million samples, some 31 seconds at 44.1 kHz.
        const int start =
            static_cast<int>(static_cast<juce::int64>(x) * numSamples / area.getWidth());
        // At least one sample per column, even when there are fewer samples than columns: with 100
        // samples, column 0 would otherwise cover 0 to 0.
        const int end = std::max(start + 1, static_cast<int>(static_cast<juce::int64>(x + 1) *
                                                             numSamples / area.getWidth()));
        // Starting both at zero makes the column reach the centre line even if its samples all
        // have one sign.
        float low = 0.0f;
        float high = 0.0f;

        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax(
                audio.getReadPointer(channel, start), std::min(end, numSamples) - start);
            low = std::min(low, range.getStart());
            high = std::max(high, range.getEnd());
        }

        // Y grows downwards, so high samples are subtracted from the centre. With scale 0.8 and a
        // half height of 174, a sample of 0.4 lies 87 pixels above it.
        const float top = centre - juce::jlimit(-1.0f, 1.0f, high / scale) * halfHeight;
        const float bottom = centre - juce::jlimit(-1.0f, 1.0f, low / scale) * halfHeight;
        // Silence still gets a column one pixel tall.
        g.drawVerticalLine(area.getX() + x, top, std::max(bottom, top + 1.0f));
    }
}
} // namespace

juce::Image drawWaveformPlot(const juce::AudioBuffer<float>& input,
                             const juce::AudioBuffer<float>& output, const juce::String& inputLabel,
                             const juce::String& outputLabel)
{
    juce::Image image(juce::Image::RGB, plotWidth, 2 * (labelHeight + panelHeight), true);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xff15181d));

    float scale = 0.0f;
    for (const auto* audio : {&input, &output})
        for (int channel = 0; channel < audio->getNumChannels(); ++channel)
            scale = std::max(scale, audio->getMagnitude(channel, 0, audio->getNumSamples()));
    // Two silent or empty buffers would otherwise divide by zero.
    scale = scale > 0.0f ? scale : 1.0f;

    auto area = image.getBounds();
    const std::pair<const juce::AudioBuffer<float>*, juce::String> panels[] = {
        {&input, inputLabel}, {&output, outputLabel}};
    const juce::Colour colours[] = {juce::Colour(0xff7fa7d9), juce::Colour(0xffe39a4c)};

    for (size_t panel = 0; panel < 2; ++panel)
    {
        g.setColour(juce::Colours::white);
        g.setFont(18.0f);
        g.drawText(panels[panel].second, area.removeFromTop(labelHeight).reduced(10, 0),
                   juce::Justification::centredLeft);
        drawWaveform(g, *panels[panel].first, area.removeFromTop(panelHeight).reduced(10, 6), scale,
                     colours[panel]);
    }

    return image;
}
