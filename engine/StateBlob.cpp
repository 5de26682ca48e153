#include "BrisvaneAudioProcessor.h"

#include <cmath>

namespace
{
// A stored "value" that reads as not-a-number would reach the parameter as NaN. Dropping it
// makes the parameter take its default, as for a child saved without a value.
void dropNotANumberValues(juce::XmlElement& root, const juce::AudioProcessorValueTreeState& tree)
{
    for (auto* child : root.getChildIterator())
    {
        const auto id = child->getStringAttribute("id");
        if (tree.getParameter(id) != nullptr && child->hasAttribute("value") &&
            std::isnan(child->getStringAttribute("value").getDoubleValue()))
            child->removeAttribute("value");
    }
}
} // namespace

void BrisvaneAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();
    const auto xml = state.createXml();
    copyXmlToBinary(*xml, destData);
}

void BrisvaneAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary(data, sizeInBytes);

    if (xml == nullptr || !xml->hasTagName(apvts.state.getType().toString()))
        return;

    dropNotANumberValues(*xml, apvts);
    apvts.replaceState(juce::ValueTree::fromXml(*xml));
}
