/*
 * Maps a VST3 bundle directory to the binary for the platform it is compiled for, and loads the
 * plug-in from it through JUCE. createInstance goes through describe, which checks the directory,
 * then the module file, then lets the format scan it. The first step that fails sets the error and
 * ends the call.
 */
#include "Vst3Bundle.h"

namespace
{
#if JUCE_WINDOWS
constexpr const char* platformFolder = "x86_64-win";
constexpr const char* moduleSuffix = ".vst3";
#elif JUCE_MAC
constexpr const char* platformFolder = "MacOS";
constexpr const char* moduleSuffix = "";
#elif JUCE_ARM
constexpr const char* platformFolder = "aarch64-linux";
constexpr const char* moduleSuffix = ".so";
#else
constexpr const char* platformFolder = "x86_64-linux";
constexpr const char* moduleSuffix = ".so";
#endif
} // namespace

Vst3Bundle::Vst3Bundle(juce::File bundleDirectory) : bundle(std::move(bundleDirectory)) {}

juce::File Vst3Bundle::getModuleFile() const
{
    // The module shares the bundle's base name: on x86-64 Linux, Gain.vst3 gives
    // Gain.vst3/Contents/x86_64-linux/Gain.so.
    return bundle.getChildFile("Contents")
        .getChildFile(platformFolder)
        .getChildFile(bundle.getFileNameWithoutExtension() + moduleSuffix);
}

juce::String Vst3Bundle::getPathForFormat() const
{
#if JUCE_WINDOWS
    return getModuleFile().getFullPathName();
#else
    return bundle.getFullPathName();
#endif
}

bool Vst3Bundle::describe(juce::PluginDescription& description, juce::String& error)
{
    if (!bundle.isDirectory() || !bundle.hasFileExtension(".vst3"))
    {
        error = "no VST3 bundle at " + bundle.getFullPathName();
        return false;
    }

    const auto module = getModuleFile();
    if (!module.existsAsFile())
    {
        error = bundle.getFullPathName() + " holds no module for this platform (looked for " +
                module.getFullPathName() + ")";
        return false;
    }

    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, getPathForFormat());

    // Zero means the scan got no class out of the module. Two or more are refused as well, since
    // the caller receives a single description and nothing here chooses between them.
    if (found.size() != 1)
    {
        error = "cannot load the VST3 module " + module.getFullPathName() + " (" +
                juce::String(found.size()) + " plug-in classes found)";
        return false;
    }

    description = *found.getFirst();
    return true;
}

std::unique_ptr<juce::AudioPluginInstance>
Vst3Bundle::createInstance(double sampleRate, int blockSize, juce::String& error)
{
    juce::PluginDescription description;
    if (!describe(description, error))
        return nullptr;

    auto instance = format.createInstanceFromDescription(description, sampleRate, blockSize, error);
    // A message from JUCE is kept; the fallback makes sure that a null result comes with a reason.
    if (instance == nullptr && error.isEmpty())
        error = "cannot create an instance from " + bundle.getFullPathName();

    return instance;
}
