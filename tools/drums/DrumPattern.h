#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Two bars of a plain rock beat, synthesised: kick on 1 and 3 (and the "and" of 3 in bar
// two), snare on 2 and 4, closed hats on every eighth with an open hat to end each bar.
// Stereo, peaking at -6 dBFS, the same samples on every run.
juce::AudioBuffer<float> synthesiseDrumPattern(double sampleRate);
