/*
 * Creates a fixed set of window manager atoms on the X server and keeps a connection open for as
 * long as the object lives. libX11 is loaded at run time, so without the library or a DISPLAY the
 * constructor simply does nothing.
 */
#include "ScopedWindowManagerAtoms.h"

namespace
{
using OpenDisplay = void* (*)(const char*);
using InternAtom = unsigned long (*)(void*, const char*, int);
using CloseDisplay = int (*)(void*);

// The atoms JUCE looks up without creating them.
constexpr const char* windowManagerAtoms[] = {
    "WM_PROTOCOLS",        "WM_TAKE_FOCUS",   "WM_DELETE_WINDOW",
    "_NET_WM_PING",        "WM_CHANGE_STATE", "WM_STATE",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",   "_NET_WM_STATE_HIDDEN"};
} // namespace

ScopedWindowManagerAtoms::ScopedWindowManagerAtoms()
{
#if JUCE_LINUX || JUCE_BSD
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty() ||
        !x11.open("libX11.so.6"))
        return;

    const auto open = reinterpret_cast<OpenDisplay>(x11.getFunction("XOpenDisplay"));
    const auto intern = reinterpret_cast<InternAtom>(x11.getFunction("XInternAtom"));
    if (open == nullptr || intern == nullptr)
        return;

    display = open(nullptr);
    // The final 0 asks the server to create an atom that does not exist yet.
    if (display != nullptr)
        for (const auto* name : windowManagerAtoms)
            intern(display, name, 0);
#endif
}

ScopedWindowManagerAtoms::~ScopedWindowManagerAtoms()
{
    // Null when the constructor gave up early.
    if (display != nullptr)
        if (const auto close = reinterpret_cast<CloseDisplay>(x11.getFunction("XCloseDisplay")))
            close(display);
}
