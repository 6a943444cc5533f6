#include "canvas/PageBacking.h"

#include <wx/dcmemory.h>

#include <cmath>

void PageBacking::Invalidate(const wxRect* area)
{
    if (m_whole)
        return;
    if (!area)
    {
        m_whole = true;
        m_stale.Clear();
        return;
    }
    const wxRect visible = wxRect(m_view.size).Intersect(*area);
    if (!visible.IsEmpty())
        m_stale.Union(visible);
}

void PageBacking::Drop()
{
    m_picture = wxBitmap();
    m_whole = true;
    m_stale.Clear();
}

void PageBacking::Paint(wxDC& dc, const wxRect& windowArea, const View& view,
                        const PaintFunction& paint)
{
    if (view.size.x <= 0 || view.size.y <= 0)
        return;
    if (!m_picture.IsOk() || m_picture.GetWidth() != view.size.x ||
        m_picture.GetHeight() != view.size.y)
    {
        m_picture = wxBitmap(view.size.x, view.size.y, 24);
        m_whole = true;
    }
    if (view != m_view)
        m_whole = true;
    m_view = view;
    if (!m_picture.IsOk())
    {
        // No memory for a picture: the page is drawn straight into dc.
        paint(dc, windowArea);
        return;
    }
    {
        wxMemoryDC pictureDc(m_picture);
        if (m_whole)
        {
            paint(pictureDc, wxRect(view.size));
        }
        else if (!m_stale.IsEmpty())
        {
            // The stale parts together: a paint costs about the same for a
            // box as for the pieces in it, and walks the model once. The box
            // is painted on a picture of the whole window and copied from
            // there: anything smaller (a clip, a picture of the box) cuts
            // the edges, and the toolkit rounds cut edges and gradients
            // otherwise.
            const wxRect box = m_stale.GetBox();
            wxBitmap scratch(view.size.x, view.size.y, 24);
            if (scratch.IsOk())
            {
                {
                    wxMemoryDC scratchDc(scratch);
                    paint(scratchDc, box);
                }
                wxMemoryDC source;
                source.SelectObjectAsSource(scratch);
                pictureDc.Blit(box.GetPosition(), box.GetSize(), &source, box.GetPosition());
            }
            else
            {
                paint(pictureDc, wxRect(view.size));
            }
        }
    }
    m_whole = false;
    m_stale.Clear();

    const wxRect area = wxRect(view.size).Intersect(windowArea);
    if (area.IsEmpty())
        return;
    wxMemoryDC source;
    source.SelectObjectAsSource(m_picture);
    dc.Blit(area.GetPosition(), area.GetSize(), &source, area.GetPosition());
}

bool PageBacking::DrawScaled(wxDC& dc, const View& view, const wxColour& background) const
{
    if (!IsCurrent() || m_view.zoom <= 0 || view.zoom <= 0)
        return false;
    // A window pixel p of the picture shows the page's unscrolled pixel
    // p + origin at the picture's zoom; at view's zoom that pixel is at
    // (p + origin) * scale, and in the window at that less view's origin.
    const double scale = view.zoom / m_view.zoom;
    const double left = m_view.origin.x * scale - view.origin.x;
    const double top = m_view.origin.y * scale - view.origin.y;
    const int x = int(std::lround(left));
    const int y = int(std::lround(top));
    const int width = int(std::lround(m_view.size.x * scale));
    const int height = int(std::lround(m_view.size.y * scale));
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    if (width <= 0 || height <= 0)
        return true;
    wxMemoryDC source;
    source.SelectObjectAsSource(m_picture);
    dc.StretchBlit(x, y, width, height, &source, 0, 0, m_view.size.x, m_view.size.y);
    return true;
}
