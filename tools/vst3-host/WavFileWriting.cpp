/*
 * Encodes an audio buffer as WAV inside a callback handed to a general file replacer. The callback
 * reports only true or false, so a failure to open, set up or write all end in the same "cannot
 * write" message. A failed swap has its own.
 */
#include "WavFileWriting.h"

bool replaceFileAtomically(const juce::File& target,
                           const std::function<bool(const juce::File&)>& write, juce::String& error)
{
    const juce::TemporaryFile temporary(target);

    if (!write(temporary.getFile()))
    {
        error = "cannot write " + target.getFullPathName();
        return false;
    }

    if (!temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot replace " + target.getFullPathName();
        return false;
    }

    return true;
}

bool writeWavFile(const juce::File& target, const juce::AudioBuffer<float>& audio,
                  double sampleRate, int bitsPerSample, juce::String& error)
{
    return replaceFileAtomically(
        target,
        [&](const juce::File& file)
        {
            auto stream = std::make_unique<juce::FileOutputStream>(file);
            if (!stream->openedOk())
                return false;

            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
                stream.get(), sampleRate, static_cast<unsigned int>(audio.getNumChannels()),
                bitsPerSample, {}, 0));
            // No writer means the format refused the settings, such as the bit depth; stream still
            // owns the file here and closes it.
            if (writer == nullptr)
                return false;

            stream.release(); // the writer owns it now and completes the header when deleted
            // Returning destroys the writer, so the file is complete and closed before
            // replaceFileAtomically moves it over the target.
            return writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
        },
        error);
}
