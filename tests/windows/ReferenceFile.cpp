/*
 * Stores rendered audio buffers and a state blob in one binary file and reads them back. Nothing
 * but the order of the calls ties the writer to the reader, so a change to one has to be mirrored
 * in the other. The reader returns the whole content or an empty reference, not a partial one.
 */
#include "ReferenceFile.h"

namespace
{
// Little-endian throughout: a tag, the number of renders, each render as its channel and sample
// counts then its samples channel by channel, and last the state's size and bytes.
constexpr int formatTag = 0x46575231; // "FWR1"
} // namespace

bool writeLinuxReference(const juce::File& file, const LinuxReference& reference)
{
    // FileOutputStream starts at the end of an existing file, so without this a second run would
    // append to the old data.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    if (!stream.openedOk())
        return false;

    stream.writeInt(formatTag);
    stream.writeInt(static_cast<int>(reference.renders.size()));

    for (const auto& render : reference.renders)
    {
        stream.writeInt(render.getNumChannels());
        stream.writeInt(render.getNumSamples());
        for (int channel = 0; channel < render.getNumChannels(); ++channel)
            for (int i = 0; i < render.getNumSamples(); ++i)
                stream.writeFloat(render.getSample(channel, i));
    }

    stream.writeInt(static_cast<int>(reference.state.getSize()));
    stream.write(reference.state.getData(), reference.state.getSize());
    // Buffered bytes have to go out before the status is read, or a failed last write could go
    // unnoticed.
    stream.flush();
    return stream.getStatus().wasOk();
}

LinuxReference readLinuxReference(const juce::File& file)
{
    juce::FileInputStream stream(file);
    if (!stream.openedOk() || stream.readInt() != formatTag)
        return {};

    LinuxReference reference;
    const int numRenders = stream.readInt();

    for (int render = 0; render < numRenders && !stream.isExhausted(); ++render)
    {
        const int numChannels = stream.readInt();
        const int numSamples = stream.readInt();
        // Checked in 64 bits before the buffer is allocated, so a corrupt header cannot ask for
        // more than the file holds: 2 channels of 44100 samples need 352800 bytes.
        if (numChannels < 1 || numSamples < 1 ||
            static_cast<juce::int64>(numChannels) * numSamples * 4 > stream.getNumBytesRemaining())
            return {};

        juce::AudioBuffer<float> samples(numChannels, numSamples);
        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                samples.setSample(channel, i, stream.readFloat());

        reference.renders.push_back(std::move(samples));
    }

    // At the end of the stream readInt gives 0, so a file cut off here is refused by stateSize <
    // 1.
    const int stateSize = stream.readInt();
    if (static_cast<int>(reference.renders.size()) != numRenders || stateSize < 1 ||
        stream.readIntoMemoryBlock(reference.state, stateSize) != static_cast<size_t>(stateSize))
        return {};

    return reference;
}
