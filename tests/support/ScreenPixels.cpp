#include "ScreenPixels.h"

#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace
{

// A connection of the test's own: the server answers it after every request
// the program's connection has sent, and the screen is the same.
Display* Connection()
{
    static Display* s_display = XOpenDisplay(std::getenv("DISPLAY"));
    return s_display;
}

} // namespace

wxImage ShownPixels(wxWindow* window, const wxRect& area)
{
    Display* pDisplay = Connection();
    if (!pDisplay || !window)
        return wxImage();
    const wxRect client(window->GetClientSize());
    const wxRect wanted = area.IsEmpty() ? client : client.Intersect(area);
    if (wanted.IsEmpty())
        return wxImage();
    const wxPoint screen = window->ClientToScreen(wanted.GetPosition());
    XImage* pShot = XGetImage(pDisplay, DefaultRootWindow(pDisplay), screen.x, screen.y,
                              unsigned(wanted.width), unsigned(wanted.height), AllPlanes, ZPixmap);
    if (!pShot)
        return wxImage();
    wxImage image(wanted.width, wanted.height, false);
    unsigned char* pOut = image.GetData();
    // Shift each channel's mask down to a byte, whatever the visual's order.
    auto channel = [](unsigned long pixel, unsigned long mask)
    {
        if (!mask)
            return 0ul;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        unsigned long value = (pixel & mask) >> shift;
        const unsigned long top = mask >> shift;
        return top == 255 ? value : value * 255 / top;
    };
    for (int y = 0; y < wanted.height; ++y)
        for (int x = 0; x < wanted.width; ++x)
        {
            const unsigned long pixel = XGetPixel(pShot, x, y);
            *pOut++ = static_cast<unsigned char>(channel(pixel, pShot->red_mask));
            *pOut++ = static_cast<unsigned char>(channel(pixel, pShot->green_mask));
            *pOut++ = static_cast<unsigned char>(channel(pixel, pShot->blue_mask));
        }
    XDestroyImage(pShot);
    return image;
}
