#include "ScopedWindowManagerAtoms.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main(int argc, char** argv)
{
    // Editors open windows, also on a display that has no window manager.
    const ScopedWindowManagerAtoms windowManagerAtoms;
    // Hosting, parameter trees and editors all need JUCE's message manager on this thread.
    const juce::ScopedJuceInitialiser_GUI juce;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
