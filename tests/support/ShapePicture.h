// Draws shapes into a bitmap the way a page paints them (a memory DC for
// text and icons, a graphics context made from it for bodies) and reads back
// what was drawn.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

class ShapePicture
{
public:
    explicit ShapePicture(int width = 400, int height = 300) : m_bitmap(width, height, 24) {}

    // Clears to white, then runs paint with the DC and a graphics context.
    void Paint(const std::function<void(wxDC&, wxGraphicsContext*)>& paint, double scale = 1.0)
    {
        {
            wxMemoryDC dc(m_bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetUserScale(scale, scale);
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            paint(dc, gc.get());
        }
        m_image = m_bitmap.ConvertToImage();
    }

    // Plain drawing only (the print path).
    void PaintPlain(const std::function<void(wxDC&)>& paint)
    {
        Paint([&](wxDC& dc, wxGraphicsContext*) { paint(dc); });
    }

    wxColour At(int x, int y) const
    {
        return wxColour(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
    }
    bool IsWhite(int x, int y) const { return At(x, y) == *wxWHITE; }

    // Smallest rectangle holding every pixel that is not white (empty if none).
    wxRect InkBox() const
    {
        int minX = m_image.GetWidth(), minY = m_image.GetHeight(), maxX = -1, maxY = -1;
        for (int y = 0; y < m_image.GetHeight(); ++y)
            for (int x = 0; x < m_image.GetWidth(); ++x)
                if (!IsWhite(x, y))
                {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        return maxX < 0 ? wxRect() : wxRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    }

    bool SameAs(const ShapePicture& other) const
    {
        return m_image.GetWidth() == other.m_image.GetWidth() &&
               m_image.GetHeight() == other.m_image.GetHeight() &&
               memcmp(m_image.GetData(), other.m_image.GetData(),
                      size_t(m_image.GetWidth()) * m_image.GetHeight() * 3) == 0;
    }

    const wxImage& Image() const { return m_image; }

private:
    wxBitmap m_bitmap;
    wxImage m_image;
};
