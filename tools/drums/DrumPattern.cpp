/*
 * Synthesises a two-channel drum loop in memory. synthesiseDrumPattern walks the bars in
 * eighth-note steps, turns each step into a sample position and calls the kick, snare and hat
 * functions, which hand their waveform to addHit as a lambda. addHit adds to what the buffer
 * already holds, so hits can overlap. One seeded generator feeds the noise voices in call order,
 * so adding or reordering noisy hits changes the noise of later ones.
 */
#include "DrumPattern.h"

#include <cmath>

namespace
{
constexpr double beatsPerMinute = 110.0;
constexpr int bars = 2;
constexpr int eighthsPerBar = 8;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Adds one voice, starting at sample start, into both channels with the given pan (-1..1).
template <typename Voice>
void addHit(juce::AudioBuffer<float>& out, int start, float seconds, float pan, double rate,
            Voice voice)
{
    // A hit is cut off at the end of the buffer; a start past the end gives a negative length and
    // the loop does not run.
    const int length = std::min(static_cast<int>(seconds * rate), out.getNumSamples() - start);
    // The squared gains add up to 1, which keeps the power equal across the pan range: 0.35 gives
    // about 0.57 left and 0.82 right.
    const float gains[] = {std::sqrt(0.5f * (1.0f - pan)), std::sqrt(0.5f * (1.0f + pan))};

    for (int i = 0; i < length; ++i)
    {
        // Called once per sample in time order, because the voices carry their phase or last noise
        // value between calls.
        const float value = voice(static_cast<float>(i / rate));
        for (int channel = 0; channel < 2; ++channel)
            out.addSample(channel, start + i, value * gains[channel]);
    }
}

// A sine falling from 160 to 50 Hz, with a short click at the front.
void addKick(juce::AudioBuffer<float>& out, int start, double rate)
{
    float phase = 0.0f;
    addHit(out, start, 0.45f, 0.0f, rate,
           [&](float t)
           {
               const float frequency = 50.0f + 110.0f * std::exp(-t / 0.035f);
               // The phase is accumulated because the frequency moves; sin(twoPi * frequency * t)
               // would give the wrong pitch during the fall.
               phase += twoPi * frequency / static_cast<float>(rate);
               const float click = t < 0.004f ? 0.3f * (1.0f - t / 0.004f) : 0.0f;
               return (std::sin(phase) * std::exp(-t / 0.16f) + click) * 0.9f;
           });
}

// Bright noise over a 190 Hz body.
void addSnare(juce::AudioBuffer<float>& out, int start, double rate, juce::Random& random)
{
    float previous = 0.0f;
    addHit(out, start, 0.3f, 0.05f, rate,
           [&](float t)
           {
               const float noise = random.nextFloat() * 2.0f - 1.0f;
               const float bright = noise - 0.6f * previous;
               previous = noise;
               const float body = std::sin(twoPi * 190.0f * t) * std::exp(-t / 0.05f);
               return 0.45f * bright * std::exp(-t / 0.07f) + 0.5f * body;
           });
}

// High-passed noise; open hats ring longer.
void addHat(juce::AudioBuffer<float>& out, int start, double rate, juce::Random& random,
            float level, bool open)
{
    float previous = 0.0f;
    const float decay = open ? 0.12f : 0.018f;
    addHit(out, start, open ? 0.4f : 0.08f, 0.35f, rate,
           [&](float t)
           {
               const float noise = random.nextFloat() * 2.0f - 1.0f;
               const float high = noise - previous;
               previous = noise;
               return level * high * std::exp(-t / decay);
           });
}
} // namespace

juce::AudioBuffer<float> synthesiseDrumPattern(double sampleRate)
{
    const double eighth = 60.0 / beatsPerMinute / 2.0;
    // The extra half second leaves room for the last hat, which starts near 4.14 s and lasts 0.4 s
    // in a buffer of about 4.86 s.
    const int total = static_cast<int>((bars * eighthsPerBar * eighth + 0.5) * sampleRate);
    juce::AudioBuffer<float> out(2, total);
    out.clear();
    juce::Random random(20240611);

    for (int bar = 0; bar < bars; ++bar)
        for (int step = 0; step < eighthsPerBar; ++step)
        {
            const int start =
                static_cast<int>(((bar * eighthsPerBar + step) * eighth + 0.05) * sampleRate);

            if (step == 0 || step == 4 || (bar == 1 && step == 5))
                addKick(out, start, sampleRate);
            if (step == 2 || step == 6)
                addSnare(out, start, sampleRate, random);
            addHat(out, start, sampleRate, random, step % 2 == 0 ? 0.35f : 0.22f,
                   step == eighthsPerBar - 1);
        }

    float peak = 0.0f;
    for (int channel = 0; channel < out.getNumChannels(); ++channel)
        peak = std::max(peak, out.getMagnitude(channel, 0, total));
    // One gain for both channels keeps the panning intact.
    out.applyGain(juce::Decibels::decibelsToGain(-6.0f) / peak);
    return out;
}
