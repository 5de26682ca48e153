#pragma once

#include <juce_graphics/juce_graphics.h>

// Native windows and the screen as any Windows program reads them, through Win32 alone.

// The client area of a top-level window, in screen pixels.
juce::Rectangle<int> getClientAreaOnScreen(void* window);

// The client area on screen of the first window inside this one that another module created:
// for a host's editor window, the plug-in's own view. Empty when there is none.
juce::Rectangle<int> getForeignChildAreaOnScreen(void* window);

// What the screen shows in that area, read back from the display as a screenshot tool does.
juce::Image captureScreenArea(juce::Rectangle<int> area);
