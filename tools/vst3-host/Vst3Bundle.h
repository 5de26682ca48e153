#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A VST3 bundle on disk (Name.vst3/Contents/<platform>/<module>), opened the way a VST3 host
// opens it: through JUCE's VST3 hosting, never by linking the plug-in's classes.
class Vst3Bundle
{
public:
    explicit Vst3Bundle(juce::File bundleDirectory);

    const juce::File& getBundle() const { return bundle; }

    // The binary inside the bundle that this platform loads.
    juce::File getModuleFile() const;

    // Reads the one plug-in class the module's factory offers. On failure returns false and
    // says why in error.
    bool describe(juce::PluginDescription& description, juce::String& error);

    // A fresh instance of the plug-in, or nullptr with the reason in error.
    std::unique_ptr<juce::AudioPluginInstance> createInstance(double sampleRate, int blockSize,
                                                              juce::String& error);

private:
    // JUCE wants the bundle on Linux and macOS but the inner module file on Windows.
    juce::String getPathForFormat() const;

    juce::File bundle;
    juce::VST3PluginFormat format;
};
