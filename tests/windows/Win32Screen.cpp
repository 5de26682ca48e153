/*
 * Measures native windows and copies screen pixels into a JUCE image. Areas are in screen
 * coordinates throughout, so a rectangle from either area function can go straight to
 * captureScreenArea. Failure shows as an empty rectangle or an invalid image, and an empty
 * rectangle passed on gives an invalid image in turn.
 */
#include "Win32Screen.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace
{
// The module whose code created the window.
LONG_PTR getOwningModule(HWND window)
{
    return GetWindowLongPtrW(window, GWLP_HINSTANCE);
}

// GetClientRect puts the top left at 0, 0, so the position has to come from mapping that point to
// the screen.
juce::Rectangle<int> clientAreaOnScreen(HWND window)
{
    RECT client{};
    POINT origin{0, 0};
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin))
        return {};
    return {origin.x, origin.y, client.right - client.left, client.bottom - client.top};
}

struct ForeignChildSearch
{
    LONG_PTR ownModule;
    HWND found = nullptr;
};

// Returning FALSE ends the enumeration, so found keeps the first match. EnumChildWindows also
// visits children of children, and it returns before the search object it points to goes out of
// scope.
BOOL CALLBACK visitChild(HWND child, LPARAM context)
{
    auto& search = *reinterpret_cast<ForeignChildSearch*>(context);
    if (getOwningModule(child) == search.ownModule)
        return TRUE;

    search.found = child;
    return FALSE;
}

// Releases what captureScreenArea takes from GDI, however it leaves.
struct ScreenCopy
{
    HDC screen = GetDC(nullptr);
    // Created from screen, so it has to stay declared after it: members are initialised in that
    // order.
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = nullptr;

    ~ScreenCopy()
    {
        // The context goes before the bitmap, as GDI does not delete a bitmap that is still
        // selected into one.
        DeleteDC(memory);
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        ReleaseDC(nullptr, screen);
    }
};
} // namespace

juce::Rectangle<int> getClientAreaOnScreen(void* window)
{
    return clientAreaOnScreen(static_cast<HWND>(window));
}

juce::Rectangle<int> getForeignChildAreaOnScreen(void* window)
{
    const auto parent = static_cast<HWND>(window);
    ForeignChildSearch search{getOwningModule(parent)};
    EnumChildWindows(parent, visitChild, reinterpret_cast<LPARAM>(&search));
    return search.found == nullptr ? juce::Rectangle<int>{} : clientAreaOnScreen(search.found);
}

juce::Image captureScreenArea(juce::Rectangle<int> area)
{
    if (area.isEmpty())
        return {};

    ScreenCopy copy;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = area.getWidth();
    info.bmiHeader.biHeight = -area.getHeight(); // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    copy.bitmap = CreateDIBSection(copy.screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (copy.bitmap == nullptr || bits == nullptr)
        return {};

    const auto previous = SelectObject(copy.memory, copy.bitmap);
    const bool copied = BitBlt(copy.memory, 0, 0, area.getWidth(), area.getHeight(), copy.screen,
                               area.getX(), area.getY(), SRCCOPY) != 0;
    // GDI may batch its calls; the flush makes sure the copy has reached the bitmap before its
    // memory is read directly.
    GdiFlush();
    SelectObject(copy.memory, previous);
    if (!copied)
        return {};

    // Each row of the section is width pixels of blue, green, red and an unused byte.
    juce::Image image(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    // Points into the bitmap's own memory, so copy has to live until the loop is done.
    const auto* source = static_cast<const juce::uint8*>(bits);

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // In an area 800 wide, pixel 3 of row 2 starts at byte (2 * 800 + 3) * 4 = 6412.
            const auto* bgr = source + (static_cast<size_t>(y) * area.getWidth() + x) * 4;
            pixels.setPixelColour(x, y, juce::Colour(bgr[2], bgr[1], bgr[0]));
        }

    return image;
}
