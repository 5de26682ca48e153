// ferrowick-drums OUT.wav: writes a short synthesised drum pattern to try the plug-in on.
#include "DrumPattern.h"
#include "WavFileWriting.h"

#include <iostream>

int main(int argc, char** argv)
{
    // Wrong usage exits with 2 and a failed write with 1, so a calling script can tell them apart.
    if (argc != 2)
    {
        std::cerr << "usage: ferrowick-drums OUT.wav" << std::endl;
        return 2;
    }

    // The synthesis, the file and the printed length share this rate; a mismatch between the first
    // two would shift pitch and tempo.
    constexpr double sampleRate = 44100.0;
    const auto target =
        juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
    const auto pattern = synthesiseDrumPattern(sampleRate);

    juce::String error;
    if (!writeWavFile(target, pattern, sampleRate, 24, error))
    {
        std::cerr << "ferrowick-drums: " << error << std::endl;
        return 1;
    }

    std::cout << "wrote " << target.getFullPathName() << " ("
              << juce::String(pattern.getNumSamples() / sampleRate, 2) << " s)" << std::endl;
    return 0;
}
