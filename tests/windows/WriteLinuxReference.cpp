// ferrowick-linux-reference FILE: renders the fixed cases through the engine as built for Linux
// and writes the outputs and a state blob to FILE, for the Windows module to be compared with.
#include "BrisvaneAudioProcessor.h"
#include "ReferenceFile.h"
#include "RenderCases.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: ferrowick-linux-reference FILE\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    LinuxReference reference;

    for (const auto& renderCase : getRenderCases())
    {
        BrisvaneAudioProcessor processor;
        reference.renders.push_back(runRenderCase(processor, renderCase));
    }

    BrisvaneAudioProcessor processor;
    setRenderValues(processor, getRenderCases().front().firstValues);
    processor.getStateInformation(reference.state);

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!writeLinuxReference(file, reference))
    {
        std::cerr << "ferrowick-linux-reference: cannot write " << file.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "ferrowick-linux-reference: " << reference.renders.size() << " renders and "
              << reference.state.getSize() << " state bytes in " << file.getFullPathName() << "\n";
    return 0;
}
