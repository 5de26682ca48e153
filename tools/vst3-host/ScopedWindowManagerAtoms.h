#pragma once

#include <juce_core/juce_core.h>

// JUCE opens windows on X11 only when the window-manager atoms (WM_PROTOCOLS and its kin)
// already exist on the server; a bare Xvfb, with no window manager, has none of them, and JUCE
// then dies on an X error. While one of these lives, the atoms exist: it interns them and holds
// its own connection, so that the server does not reset them. Nothing happens off X11.
class ScopedWindowManagerAtoms
{
public:
    ScopedWindowManagerAtoms();
    ~ScopedWindowManagerAtoms();

    ScopedWindowManagerAtoms(const ScopedWindowManagerAtoms&) = delete;
    ScopedWindowManagerAtoms& operator=(const ScopedWindowManagerAtoms&) = delete;

private:
    juce::DynamicLibrary x11;
    void* display = nullptr;
};
