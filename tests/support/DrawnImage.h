// Draws into a grey picture on the screen path (with a graphics context made
// from the DC) or on the print path (without one), and reads the picture back.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

inline const wxColour kGrey(128, 128, 128);

inline wxImage Render(const std::function<void(wxDC&, wxGraphicsContext*)>& draw, bool screen,
                      int width = 300, int height = 300)
{
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kGrey));
        dc.Clear();
        if (screen)
        {
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            draw(dc, gc.get());
        }
        else
        {
            draw(dc, nullptr);
        }
        dc.SelectObject(wxNullBitmap);
    }
    return bitmap.ConvertToImage();
}

inline wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Bounding box of the pixels that differ from the background inside area.
inline wxRect InkBox(const wxImage& image, const wxRect& area)
{
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (int y = area.y; y <= area.GetBottom(); ++y)
        for (int x = area.x; x <= area.GetRight(); ++x)
            if (Pixel(image, x, y) != kGrey)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (minX > maxX)
        return wxRect();
    return wxRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}
